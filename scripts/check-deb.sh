#!/usr/bin/env bash
# Builds the Debian package from a Release build and checks it with lintian.
#   check-deb.sh [BUILD_DIR]     default build/deb
# Compiles with Debian's hardening flags (dpkg-buildflags), as a Debian build
# would. Fails on any lintian error or warning; the tags listed in
# packaging/debian/lintian-expected are known and accepted (each with its reason).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/deb}
# The package's files and folders take their modes from the install.
umask 022

for tool in lintian dpkg-buildflags dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "check-deb.sh needs $tool: scripts/install-deps.sh installs it" >&2; exit 1; }
done

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

configure=(-DCMAKE_BUILD_TYPE=Release -DKVR_BUILD_BENCH=OFF
  "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags"
  # cpack installs only what is built below, not the tests of a build folder that has them.
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON)
# A new folder needs no tests; an existing one keeps its choice.
[[ -f "$build/CMakeCache.txt" ]] || configure+=(-DKVR_BUILD_TESTS=OFF)
cmake -S . -B "$build" "${configure[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" --target kvrprog kvrtool kvr_packaging_files

rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/*.deb)
echo "package: $deb"

# --fail-on warning: an error or a warning fails the check, except the expected tags.
lintian --fail-on error,warning --suppress-tags-from-file packaging/debian/lintian-expected \
  --info "$deb"
echo "lintian: no errors or warnings"
