#!/usr/bin/env bash
# Installs the Windows installer of a Windows build (build/win/packages) silently
# into a fresh Wine prefix, checks the programs and the user guide under Program
# Files, the Start menu entry for all users, the uninstaller, the .rpt file type and
# the install folder on the PATH once, then uninstalls and checks that all of it is
# gone and the rest of the PATH as it was. Then: installed with /PATH=0, and with a
# PATH longer than the installer can handle, the PATH is left as it was. Wine needs
# an X display (DISPLAY) for the installer.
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

WINEPREFIX=$(readlink -m "$build")/wine-installer
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
rm -rf "$WINEPREFIX"
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"' EXIT
run() { nice -n 10 timeout 300 wine "$@" </dev/null >/dev/null 2>&1; }
registry_value() { nice -n 10 timeout 60 wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p'; }
environment='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
machine_path() {
  nice -n 10 timeout 60 wine reg query "$environment" /v PATH 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *PATH *REG_[A-Z_]*SZ *//p'
}
set_machine_path() {
  nice -n 10 timeout 60 wine reg add "$environment" /v PATH /t REG_EXPAND_SZ /d "$1" /f >/dev/null 2>&1
  wineserver --wait
}
# How often `entry` is one of the PATH's entries (";"-separated, any case).
path_entries() { tr ';' '\n' <<<"$1" | grep -Fixc -- "$2" || true; }

failures=0
expect() {  # expect CHECK ARGUMENTS...: names and counts a failed check
  "$@" || { echo "installer check failed: $*" >&2; failures=$((failures + 1)); }
}
is_file() { [[ -f "$1" ]]; }
is_gone() { [[ ! -e "$1" ]]; }
equals() { [[ "$1" == "$2" ]]; }

run wineboot --init
wineserver --wait
original_path=$(machine_path)
expect test -n "$original_path"
install_folder='C:\Program Files\KVR Repeater Programmer'
uninstaller="$install_folder\\Uninstall.exe"
# /S: silent; the installer's own process ends when the installation is complete.
# The folder goes on the PATH unless /PATH=0 says otherwise.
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

installed_path=$(machine_path)
expect equals "$(path_entries "$installed_path" "$install_folder")" 1
expect equals "$installed_path" "$original_path;$install_folder"
# Another program's entry after ours stays when ours goes.
set_machine_path "$installed_path;C:\Other Tools"

# The uninstaller runs on from a copy of itself; the server's wait covers that copy too.
run "$uninstaller" /S
wineserver --wait
expect is_gone "$folder"
expect is_gone "$menu"
expect equals "$(registry_value 'HKLM\Software\Classes\.rpt')" ""
expect equals "$(machine_path)" "$original_path;C:\Other Tools"

# Without the choice, the PATH is left as it was, and the uninstaller leaves it too.
set_machine_path "$original_path"
run "$installer" /S /PATH=0
wineserver --wait
expect is_file "$folder/kvrtool.exe"
expect equals "$(machine_path)" "$original_path"
run "$uninstaller" /S
wineserver --wait
expect equals "$(machine_path)" "$original_path"

# A PATH longer than the installer's strings hold is not cut short: it is left
# as it was, and the installer still installs.
long_path=$original_path
while [[ ${#long_path} -lt 1500 ]]; do long_path+=";C:\Tools\A folder of some length ${#long_path}"; done
set_machine_path "$long_path"
run "$installer" /S
wineserver --wait
expect is_file "$folder/kvrtool.exe"
expect equals "$(machine_path)" "$long_path"
run "$uninstaller" /S
wineserver --wait
expect is_gone "$folder"
expect equals "$(machine_path)" "$long_path"

if [[ $failures -ne 0 ]]; then
  echo "$failures installer checks failed" >&2
  exit 1
fi
echo "installer: installs for all users, registers .rpt, puts its folder on the PATH once when chosen, uninstalls cleanly"
