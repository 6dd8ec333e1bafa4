#!/usr/bin/env bash
# Runs the tests of the Windows build (scripts/build-windows.sh) under Wine with
# CTest: the GUI-free GoogleTest suites and the window tests, the latter on Qt's
# windows platform on an X server of their own (Xvfb). The Wine prefix is the
# build folder's own (build/win/wine). Then kvrtool.exe and kvrprog.exe against the
# Linux kvrtool and its simulated repeater (scripts/test-windows-link.sh).
#   scripts/test-windows.sh [--installer] [ctest arguments...]
# --installer also installs the package made by build-windows.sh --package into a
# fresh prefix, checks what it put where, and uninstalls it again.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KVR_WIN_BUILD_DIR:-build/win}
installer=0
if [[ "${1:-}" == "--installer" ]]; then
  installer=1
  shift
fi
source scripts/phase-clock.sh
[[ -x "$build/wine-run.sh" ]] || {
  echo "no Windows test build in $build: run scripts/build-windows.sh first" >&2
  exit 1
}
export WINEPREFIX=$PWD/$build/wine WINEDEBUG=-all
# Each window test names its own platform; the Linux tests' offscreen one hangs under Wine.
unset QT_QPA_PLATFORM

tmp=$(mktemp -d)
xvfb_pid=
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it takes connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 300); do
  [[ -s "$tmp/display" ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
[[ -s "$tmp/display" ]] || { cat "$tmp/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(head -n 1 "$tmp/display")
export DISPLAY

# One Wine server and its services for the whole run, so each program starts in
# about a second: the prefix is made first (wine-run.sh does that) and its
# short-lived server ended; then the lasting server starts, and Wine's services
# with it, here, so that they do not hold a test's output open and keep CTest waiting.
nice -n 10 "$build/wine-run.sh" cmd /c exit 0 </dev/null >/dev/null 2>&1
wineserver -w
# Its output (a dump when it is ended) would land amid the tests'.
wineserver -p >/dev/null 2>&1
nice -n 10 "$build/wine-run.sh" cmd /c exit 0 </dev/null >/dev/null 2>&1

# The test programs' windows go unmanaged: with no window manager on the display,
# Wine waits two seconds for each managed window it closes to be withdrawn, which
# no one ever says, and that was most of the tests' time. kvrprog.exe stays
# managed: the checks below find its window by the caption a managed window has.
{
  echo REGEDIT4
  find "$build" -name '*_tests.exe' -printf '%f\n' | sort -u | while read -r program; do
    printf '\n[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\%s\\X11 Driver]\n"Managed"="N"\n' "$program"
  done
} >"$tmp/unmanaged.reg"
nice -n 10 "$build/wine-run.sh" regedit /S "$(winepath -w "$tmp/unmanaged.reg")" </dev/null >/dev/null 2>&1

nice -n 10 ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
phase_done "run the Windows tests under Wine"

# kvrprog.exe itself: it starts on the windows platform and opens a .rpt file named on
# its command line, which its caption then names (a blank image will do).
head -c 12544 /dev/zero >"$tmp/site.rpt"
nice -n 10 "$build/wine-run.sh" "$build/src/gui/kvrprog.exe" "$tmp/site.rpt" </dev/null >/dev/null 2>&1 &
kvrprog_pid=$!
caption="KVR Repeater Rodedudeve - site.rpt"
shown=0
for _ in $(seq 600); do
  if xwininfo -root -tree 2>/dev/null | grep -qF "\"$caption\": (\"kvrprog.exe\""; then
    shown=1
    break
  fi
  kill -0 "$kvrprog_pid" 2>/dev/null || break
  sleep 0.1
done
kill "$kvrprog_pid" 2>/dev/null || true
wait "$kvrprog_pid" 2>/dev/null || true
[[ $shown -eq 1 ]] || { echo "kvrprog.exe showed no window captioned '$caption' within 60 s" >&2; exit 1; }
echo "kvrprog.exe: opened site.rpt from its command line"
phase_done "open a file in kvrprog.exe"

# kvrtool.exe and kvrprog.exe against the Linux kvrtool: the file verbs' bytes, and
# read, program, faults, Ctrl-C and kvrprog.exe's Read over COM5 mapped to its
# simulated repeater. KVR_LINUX_KVRTOOL names that kvrtool (else the script builds one).
./scripts/test-windows-link.sh
phase_done "link check under Wine"

[[ $installer -eq 1 ]] || exit 0
wineserver -k >/dev/null 2>&1 || true
./scripts/check-windows-installer.sh "$build"
phase_done "installer check"
