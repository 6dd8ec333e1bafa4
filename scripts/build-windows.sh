#!/usr/bin/env bash
# Cross-builds kvrprog.exe and kvrtool.exe for 64-bit Windows on Debian, as
# self-contained executables (static Qt, static C and C++ runtimes), with the
# Windows builds of the GUI-free and window tests beside them.
#
#   scripts/build-windows.sh              build into build/win
#   scripts/build-windows.sh --package    also make the zip and the installer in build/win/packages
#   scripts/build-windows.sh --no-tests   only the two programs
#
# The static Qt kit for x86_64-w64-mingw32 is the folder named by KVR_QT_WINDOWS, or
# else the archive ../shared/sdk/qt-6.4.2-mingw-w64-static.tar.xz next to this
# repository, checked against its .sha256 and unpacked once into
# ${XDG_CACHE_HOME:-~/.cache}/kvr/. KVR_WIN_BUILD_DIR changes the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

package=0
tests=ON
for arg in "$@"; do
  case "$arg" in
    --package) package=1 ;;
    --no-tests) tests=OFF ;;
    -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "usage: $0 [--package] [--no-tests]" >&2; exit 2 ;;
  esac
done

source scripts/phase-clock.sh
./scripts/install-deps.sh windows
phase_done "install Windows packages"

kit_archive_name=qt-6.4.2-mingw-w64-static
sdk_dir=$repo/../shared/sdk

# Prints the kit's folder: KVR_QT_WINDOWS, or the archive unpacked into the cache,
# after checking its sha256. A lock keeps two builds from unpacking at once.
find_kit() {
  if [[ -n "${KVR_QT_WINDOWS:-}" ]]; then
    [[ -f "$KVR_QT_WINDOWS/lib/cmake/Qt6/qt.toolchain.cmake" ]] || {
      echo "KVR_QT_WINDOWS=$KVR_QT_WINDOWS is not a Qt kit (no lib/cmake/Qt6/qt.toolchain.cmake)" >&2
      return 1
    }
    echo "$KVR_QT_WINDOWS"
    return 0
  fi
  local archive=$sdk_dir/$kit_archive_name.tar.xz
  [[ -f "$archive" && -f "$archive.sha256" ]] || {
    echo "No Qt kit for Windows: set KVR_QT_WINDOWS to one, or put $kit_archive_name.tar.xz" \
         "and its .sha256 into $(readlink -m "$sdk_dir")" >&2
    return 1
  }
  local sum
  sum=$(awk '{print $1; exit}' "$archive.sha256")
  local cache=${XDG_CACHE_HOME:-$HOME/.cache}/kvr
  local kit=$cache/$kit_archive_name-${sum:0:12}
  mkdir -p "$cache"
  (
    flock 9
    if [[ ! -f "$kit/.unpacked" ]]; then
      echo "checking $archive" >&2
      echo "$sum  $archive" | sha256sum --check --quiet >&2 || {
        echo "$archive does not match its sha256" >&2
        exit 1
      }
      echo "unpacking it into $kit" >&2
      rm -rf "$kit" "$kit.partial"
      mkdir -p "$kit.partial"
      nice -n 10 tar -C "$kit.partial" -xJf "$archive"
      mv "$kit.partial/$kit_archive_name" "$kit"
      rmdir "$kit.partial"
      touch "$kit/.unpacked"
    fi
  ) 9>"$cache/.lock"
  echo "$kit"
}

kit=$(find_kit)
phase_done "unpack the Qt kit for Windows"
build=${KVR_WIN_BUILD_DIR:-build/win}

nice -n 10 cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/WindowsToolchain.cmake" -DKVR_QT_WINDOWS="$kit" \
  -DCMAKE_BUILD_TYPE=Release -DKVR_BUILD_TESTS="$tests" -DKVR_BUILD_BENCH=OFF >/dev/null
nice -n 10 cmake --build "$build" -j"$(nproc)"
phase_done "cross-build for Windows"

if [[ $package -eq 1 ]]; then
  # Packages of an earlier version would stand beside the new ones.
  rm -f "$build"/packages/*-windows-x64.zip "$build"/packages/*-windows-x64.exe
  (cd "$build" && nice -n 10 cpack -C Release --config CPackConfig.cmake)
  ls -l "$build"/packages/*.zip "$build"/packages/*.exe
  # The zip holds what the installer installs, at its top or in one folder.
  zip_files=$(unzip -Z1 "$build"/packages/*-windows-x64.zip)
  for file in kvrprog.exe kvrtool.exe README.md guide/index.html; do
    awk -v f="$file" '$0 == f || substr($0, length($0) - length(f)) == "/" f { found = 1 }
                      END { exit !found }' <<<"$zip_files" || { echo "the zip holds no $file" >&2; exit 1; }
  done
  phase_done "make the zip and the installer"
fi
