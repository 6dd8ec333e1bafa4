#!/usr/bin/env bash
# Installs the Windows installer of a Windows build (build/win/packages) silently
# into a fresh Wine prefix, checks the programs and the user guide under Program
# Files, the Start menu entry for all users, the uninstaller and the .rpt file type,
# then uninstalls and checks that all of it is gone. Wine needs an X display (DISPLAY) for the installer.
#   scripts/check-windows-installer.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-${KVR_WIN_BUILD_DIR:-build/win}}
shopt -s nullglob
packages=("$build"/packages/*-windows-x64.exe)
[[ ${#packages[@]} -eq 1 ]] || {
  echo "expected one installer in $build/packages: run scripts/build-windows.sh --package" >&2
  exit 1
}
installer=$(readlink -f "${packages[0]}")

export WINEPREFIX=$PWD/$build/wine-installer WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
rm -rf "$WINEPREFIX"
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"' EXIT
run() { nice -n 10 timeout 300 wine "$@" </dev/null >/dev/null 2>&1; }
registry_value() { nice -n 10 timeout 60 wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p'; }

failures=0
expect() {  # expect CHECK ARGUMENTS...: names and counts a failed check
  "$@" || { echo "installer check failed: $*" >&2; failures=$((failures + 1)); }
}
is_file() { [[ -f "$1" ]]; }
is_gone() { [[ ! -e "$1" ]]; }
equals() { [[ "$1" == "$2" ]]; }

run wineboot --init
wineserver --wait
# /S: silent; the installer's own process ends when the installation is complete.
run "$installer" /S
wineserver --wait

folder="$WINEPREFIX/drive_c/Program Files/KVR Repeater Programmer"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/KVR Repeater Programmer"
for file in kvrprog.exe kvrtool.exe README.md guide/index.html Uninstall.exe; do
  expect is_file "$folder/$file"
done
expect is_file "$menu/KVR Repeater Programmer.lnk"
expect is_file "$menu/Uninstall.lnk"
expect equals "$(registry_value 'HKLM\Software\Classes\.rpt')" "KVR.RepeaterConfiguration"
expect equals "$(registry_value 'HKLM\Software\Classes\KVR.RepeaterConfiguration\shell\open\command')" \
  '"C:\Program Files\KVR Repeater Programmer\kvrprog.exe" "%1"'

# The uninstaller runs on from a copy of itself; the server's wait covers that copy too.
run "C:\\Program Files\\KVR Repeater Programmer\\Uninstall.exe" /S
wineserver --wait
expect is_gone "$folder"
expect is_gone "$menu"
expect equals "$(registry_value 'HKLM\Software\Classes\.rpt')" ""

if [[ $failures -ne 0 ]]; then
  echo "$failures installer checks failed" >&2
  exit 1
fi
echo "installer: installs for all users, registers .rpt, uninstalls cleanly"
