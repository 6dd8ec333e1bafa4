#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
# Runs apt-get as root, or through sudo for a normal user.
#   install-deps.sh           the Linux build, its tests and fuzzers
#   install-deps.sh windows   also the Windows cross build, its packages and Wine
# The Windows group is separate because MinGW, Wine and NSIS are large and only
# the Windows build and ./test.sh need them, not someone who just runs ./run.sh.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  clang libclang-rt-14-dev           # libFuzzer and the sanitizers' runtime for the fuzz build
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-serialport-dev libgl-dev qt6-qpa-plugins
  xvfb xauth                          # screenshots of the real windows
  groff-base man-db                   # the manual pages' test renders them as man does
  appstream desktop-file-utils shared-mime-info  # validate the desktop entry, metadata and file type
  dpkg-dev lintian                    # scripts/check-deb.sh: the Debian package's dependencies and checks
  poppler-utils                       # pdftotext, pdfinfo and pdftoppm read the listings' PDFs back
  cups cups-client printer-driver-cups-pdf  # scripts/check-cups-print.sh prints through a real queue
)

windows_packages=(
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 ninja-build
  qt6-base-dev-tools                  # moc, rcc and uic of the same Qt version serve the cross build
  googletest                          # its sources, built for Windows within the cross build
  wine wine64 x11-utils               # runs the Windows tests; xwininfo finds their windows
  xdotool imagemagick                 # types into kvrprog.exe under Wine, takes its picture
  nsis zip unzip xz-utils             # the installer and the zip, and a look into the zip
)

case "${1:-}" in
  "") ;;
  windows) packages+=("${windows_packages[@]}") ;;
  *) echo "usage: $0 [windows]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "These packages are missing and sudo is not available: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
