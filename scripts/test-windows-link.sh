#!/usr/bin/env bash
# kvrtool.exe and kvrprog.exe under Wine, measured against the Linux kvrtool:
#  - info, export and convert give the Linux tool's bytes and exit status;
#  - read and program go over COM12 and COM5, which the Wine prefix maps to the
#    pseudo-terminal of a Linux `kvrtool simulate`: the repeater's image read byte
#    for byte, an image programmed into it, a site's history and a repeater changed
#    behind its back, a repeater that keeps failing, Ctrl-C during a slow transfer,
#    a repeater that goes away;
#  - kvrprog.exe reads the repeater through its programming window; a picture of
#    the result goes to BUILD/screenshots/windows-read.png.
#   scripts/test-windows-link.sh
# Needs the Windows test build (scripts/build-windows.sh). The Linux kvrtool is
# KVR_LINUX_KVRTOOL, or else one built into KVR_LINK_BUILD_DIR (build/wine-link);
# the test images are the fuzzers' seed images (KVR_TEST_IMAGES, made when missing).
# Uses DISPLAY when set (scripts/test-windows.sh passes its Xvfb), else an Xvfb of
# its own. The prefix's Wine server is restarted, so that the port takes effect.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KVR_WIN_BUILD_DIR:-build/win}
link_build=${KVR_LINK_BUILD_DIR:-build/wine-link}
[[ -x "$build/wine-run.sh" && -f "$build/src/cli/kvrtool.exe" && -f "$build/src/gui/kvrprog.exe" ]] || {
  echo "no Windows build in $build: run scripts/build-windows.sh first" >&2
  exit 1
}
build=$(readlink -f "$build")
export WINEPREFIX=${WINEPREFIX:-$build/wine} WINEDEBUG=-all
export KVR_WINEPREFIX=$WINEPREFIX
unset QT_QPA_PLATFORM
wine_run=$build/wine-run.sh
kvrtool_exe=$build/src/cli/kvrtool.exe
kvrprog_exe=$build/src/gui/kvrprog.exe

# Configures the Linux build of this script's own, once; with clang, for which the
# fuzz folder, where the seed images are made, is written.
configure_link_build() {
  [[ -f "$link_build/CMakeCache.txt" ]] && return 0
  echo "configuring a Linux build in $link_build"
  CC=clang CXX=clang++ nice -n 10 cmake -S . -B "$link_build" -DCMAKE_BUILD_TYPE=Release \
    -DKVR_BUILD_TESTS=OFF -DKVR_BUILD_BENCH=OFF -DKVR_BUILD_FUZZ=ON >/dev/null
}

linux_kvrtool=${KVR_LINUX_KVRTOOL:-}
if [[ -z "$linux_kvrtool" ]]; then
  configure_link_build
  echo "building the Linux kvrtool in $link_build (set KVR_LINUX_KVRTOOL to use another)"
  nice -n 10 cmake --build "$link_build" --target kvrtool -j"$(nproc)" >/dev/null
  linux_kvrtool=$link_build/src/cli/kvrtool
fi
[[ -x "$linux_kvrtool" ]] || { echo "no Linux kvrtool at $linux_kvrtool" >&2; exit 1; }
linux_kvrtool=$(readlink -f "$linux_kvrtool")

images=${KVR_TEST_IMAGES:-}
if [[ -z "$images" ]]; then
  images=build/fuzz/fuzz/seeds/image
  if [[ ! -f "$images/full-protected.rpt" ]]; then
    configure_link_build
    echo "making the test images in $link_build"
    nice -n 10 cmake --build "$link_build" --target kvr_seed_images >/dev/null
    images=$link_build/fuzz/seeds/image
  fi
fi
images=$(readlink -f "$images")
# The passwords the protected seed images are made with.
full_password=0a1B2c3D4e
random_password=Kvr2024
for image in full-open.rpt random-open.rpt full-protected.rpt random-protected.rpt; do
  [[ -f "$images/$image" ]] || { echo "no test image $images/$image" >&2; exit 1; }
done

work=$(mktemp -d)
simulator_pid=
xvfb_pid=
kvrprog_pid=
mapped=0
cleanup() {
  [[ -n "$kvrprog_pid" ]] && kill "$kvrprog_pid" 2>/dev/null
  [[ -n "$simulator_pid" ]] && kill "$simulator_pid" 2>/dev/null && wait "$simulator_pid" 2>/dev/null
  # The port would point at a pseudo-terminal that is gone.
  if [[ $mapped -eq 1 ]]; then
    for port in COM5 COM12; do
      timeout 60 "$wine_run" reg delete 'HKLM\Software\Wine\Ports' /v $port /f </dev/null >/dev/null 2>&1 || true
    done
  fi
  wineserver -k >/dev/null 2>&1 || true
  for port in com5 com12; do
    if [[ "$(readlink "$WINEPREFIX/dosdevices/$port" 2>/dev/null)" == "$work/com5" ]]; then
      rm -f "$WINEPREFIX/dosdevices/$port"
    fi
  done
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
  return 0
}
trap cleanup EXIT

fail() {
  echo "test-windows-link: $*" >&2
  exit 1
}

# wait_until SECONDS COMMAND...: polls COMMAND every 0.1 s until it succeeds;
# fails when the time runs out.
wait_until() {
  local seconds=$1
  shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.1
  done
}

gone() { ! kill -0 "$1" 2>/dev/null; }

# wait_for_exit PID SECONDS: waits for a background job, sets `status` to its exit
# status; kills it and fails when it does not end in time.
wait_for_exit() {
  local pid=$1 seconds=$2
  if ! wait_until "$seconds" gone "$pid"; then
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
    return 1
  fi
  status=0
  wait "$pid" || status=$?
}

if [[ -z "${DISPLAY:-}" ]]; then
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_until 30 test -s "$work/display" || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
  DISPLAY=:$(head -n 1 "$work/display")
  export DISPLAY
fi

# --- COM5 and the simulated repeater -------------------------------------------
# COM5 stands for a link of this script's own, which each simulator's terminal is
# put behind, so the prefix's server is restarted once, not for every simulator.
com5=$work/com5
simulator_log=$work/simulator.err
stop_simulator() {
  [[ -n "$simulator_pid" ]] || return 0
  kill "$simulator_pid" 2>/dev/null
  wait "$simulator_pid" 2>/dev/null || true
  simulator_pid=
}
# start_simulator ARGUMENTS...: a simulated repeater behind COM5.
start_simulator() {
  stop_simulator
  rm -f "$work/simulator.out"
  "$linux_kvrtool" simulate "$@" >"$work/simulator.out" 2>"$simulator_log" &
  simulator_pid=$!
  wait_until 30 test -s "$work/simulator.out" ||
    fail "kvrtool simulate $* gave no terminal: $(cat "$simulator_log")"
  ln -sfn "$(head -n 1 "$work/simulator.out")" "$com5"
}
# COM12 leads there too: a port above COM9 is opened by its \\.\COMnn name.
com5_mapped() {
  [[ "$(readlink "$WINEPREFIX/dosdevices/com5" 2>/dev/null)" == "$com5" &&
     "$(readlink "$WINEPREFIX/dosdevices/com12" 2>/dev/null)" == "$com5" ]]
}

for port in COM5 COM12; do
  nice -n 10 "$wine_run" reg add 'HKLM\Software\Wine\Ports' /v $port /t REG_SZ /d "$com5" /f \
    </dev/null >/dev/null 2>&1 || fail "cannot map $port in $WINEPREFIX"
done
mapped=1
# The mapping takes effect when the prefix's server and its services start again.
wineserver -k >/dev/null 2>&1 || true
wineserver -w
wineserver -p >/dev/null 2>&1
nice -n 10 "$wine_run" cmd /c exit 0 </dev/null >/dev/null 2>&1
wait_until 60 com5_mapped || fail "COM5 and COM12 of $WINEPREFIX do not lead to $com5"

# --- info, export and convert ------------------------------------------------
# Each case runs in a folder of its own holding the test images, once with each
# tool; standard output, the files the folder holds afterwards and the exit status
# must be the same. A case: the password for --password-stdin ("-": none), then the
# arguments. info writes a listing for the console, which on Windows has CR LF line
# ends; everything else is compared byte for byte.
file_cases=(
  "- info full-open.rpt"
  "- info full-protected.rpt"
  "- export full-open.rpt"
  "- export --csv random-open.rpt -o listing.csv"
  "$full_password export --password-stdin full-protected.rpt -o listing.txt"
  "$random_password export --csv --password-stdin random-protected.rpt"
  "WRONG export --password-stdin random-protected.rpt -o listing.txt"
  "- convert random-open.rpt normalised.rpt"
  "$full_password convert --password-stdin full-protected.rpt -"
)
for entry in "${file_cases[@]}"; do
  read -r secret verb args <<<"$entry"
  for side in linux windows; do
    folder=$work/files-$side
    rm -rf "$folder" && mkdir "$folder" && cp "$images"/*.rpt "$folder"
    if [[ $side == linux ]]; then tool=("$linux_kvrtool"); else tool=("$wine_run" "$kvrtool_exe"); fi
    input=/dev/null
    if [[ $secret != - ]]; then
      printf '%s\n' "$secret" >"$work/password"
      input=$work/password
    fi
    # shellcheck disable=SC2086 # the case's arguments are words
    (cd "$folder" && nice -n 10 timeout 120 "${tool[@]}" "$verb" $args <"$input" \
      >"$work/$side.out" 2>"$work/$side.err") && echo 0 >"$work/$side.status" ||
      echo $? >"$work/$side.status"
  done
  [[ $verb == info ]] && sed -i 's/\r$//' "$work/windows.out"
  [[ $(cat "$work/linux.status") == $(cat "$work/windows.status") ]] ||
    fail "kvrtool.exe $verb $args: exit status $(cat "$work/windows.status"), Linux kvrtool $(cat "$work/linux.status"): $(cat "$work/windows.err")"
  cmp -s "$work/linux.out" "$work/windows.out" ||
    fail "kvrtool.exe $verb $args: its output differs from the Linux kvrtool's"
  diff -r "$work/files-linux" "$work/files-windows" >/dev/null ||
    fail "kvrtool.exe $verb $args: the files it wrote differ from the Linux kvrtool's"
done
echo "kvrtool.exe info, export and convert: the Linux kvrtool's bytes (${#file_cases[@]} cases)"

# transfer NAME SECONDS ARGUMENTS...: kvrtool.exe with the arguments in a fresh folder
# $work/NAME; sets `status`, its stderr is in $work/NAME.err.
transfer() {
  local name=$1 seconds=$2
  shift 2
  rm -rf "${work:?}/$name" && mkdir "$work/$name"
  (cd "$work/$name" && exec nice -n 10 "$wine_run" "$kvrtool_exe" "$@" \
    <"${transfer_input:-/dev/null}" >"$work/$name.out" 2>"$work/$name.err") &
  wait_for_exit $! "$seconds" || fail "kvrtool.exe $* did not end within $seconds s"
}

start_simulator --image "$images/full-open.rpt"
transfer read 120 read --port COM12 -o read.rpt
[[ $status -eq 0 ]] || fail "kvrtool.exe read: exit status $status: $(cat "$work/read.err")"
cmp -s "$work/read/read.rpt" "$images/full-open.rpt" ||
  fail "kvrtool.exe read: the file is not the simulated repeater's image"
echo "kvrtool.exe read over COM12: the repeater's image byte for byte"

# Program keeps a backup of what the repeater held, writes, and reads back; the
# repeater holds a configuration of another model, which --force-model allows.
start_simulator --image "$images/random-open.rpt" --save "$work/programmed.rpt"
printf '%s\n' "$full_password" >"$work/password"
transfer_input=$work/password transfer program 180 program --port COM5 --password-stdin \
  --force-model --backup backup.rpt "$images/full-protected.rpt"
[[ $status -eq 0 ]] || fail "kvrtool.exe program: exit status $status: $(cat "$work/program.err")"
cmp -s "$work/programmed.rpt" "$images/full-protected.rpt" ||
  fail "kvrtool.exe program: the simulated repeater does not hold the image programmed"
cmp -s "$work/program/backup.rpt" "$images/random-open.rpt" ||
  fail "kvrtool.exe program: the backup is not what the repeater held"
grep -qF "verified" "$work/program.err" ||
  fail "kvrtool.exe program: no verify read: $(cat "$work/program.err")"
echo "kvrtool.exe program over COM5: backup, the image written, verified"

# A site's history: the program is an entry with the Windows user's name, a
# repeater changed since is refused until --force-changed, and the entry gives its
# image back. The prefix outlives a run, so the site's name is new each time.
site="Harbour $$-$RANDOM"
start_simulator --image "$images/full-open.rpt"
transfer site 180 program --port COM5 --force-model --site "$site" "$images/random-open.rpt"
[[ $status -eq 0 ]] || fail "kvrtool.exe program --site: exit status $status: $(cat "$work/site.err")"
transfer history 60 history --site "$site"
[[ $status -eq 0 ]] || fail "kvrtool.exe history: exit status $status: $(cat "$work/history.err")"
tr -d '\r' <"$work/history.out" | awk -F '\t' -v site="$site" \
  'NR == 2 && $1 == 1 && $3 == site && $4 == "program" && $5 == "done" && $6 != "" { found = 1 }
   END { exit !found }' ||
  fail "kvrtool.exe history: no program entry with a user for $site: $(cat "$work/history.out")"
start_simulator --image "$images/full-open.rpt"  # changed on site
transfer site 180 program --port COM5 --force-model --site "$site" "$images/random-open.rpt"
[[ $status -eq 1 ]] || fail "kvrtool.exe program --site on a changed repeater: exit status $status, not 1"
grep -qF -- "--force-changed" "$work/site.err" ||
  fail "kvrtool.exe program --site on a changed repeater: no --force-changed: $(cat "$work/site.err")"
transfer site 180 program --port COM5 --force-model --force-changed --site "$site" \
  "$images/random-open.rpt"
[[ $status -eq 0 ]] || fail "kvrtool.exe program --force-changed: exit status $status: $(cat "$work/site.err")"
transfer history 60 history --site "$site" --export 1 -o entry.rpt
[[ $status -eq 0 ]] || fail "kvrtool.exe history --export: exit status $status: $(cat "$work/history.err")"
cmp -s "$work/history/entry.rpt" "$images/random-open.rpt" ||
  fail "kvrtool.exe history --export: not the image programmed"
echo "kvrtool.exe program --site over COM5: the history entry, a changed repeater refused, the image back"

# Site names are UTF-8 text from the command line to the history and back,
# whether Latin-1 can hold them or not: each read is listed under its name as
# typed, and the two names stay two sites.
utf8_sites=("Hügel Nord $$-$RANDOM" "Гора $$-$RANDOM")
start_simulator --image "$images/full-open.rpt"
for name in "${utf8_sites[@]}"; do
  LC_ALL=C.UTF-8 transfer site 120 read --port COM12 --site "$name" -o read.rpt
  [[ $status -eq 0 ]] || fail "kvrtool.exe read --site '$name': exit status $status: $(cat "$work/site.err")"
  LC_ALL=C.UTF-8 transfer history 60 history --site "$name"
  [[ $status -eq 0 ]] || fail "kvrtool.exe history --site '$name': exit status $status"
  tr -d '\r' <"$work/history.out" | awk -F '\t' -v site="$name" \
    'NR > 1 { rows++; if ($3 == site && $4 == "read") found = 1 } END { exit !(found && rows == 1) }' ||
    fail "kvrtool.exe history: not one read of '$name' under its own name: $(cat "$work/history.out")"
done
echo "kvrtool.exe read --site with UTF-8 names: each listed under its name as typed"

# A repeater that keeps failing ends the transfer with the reason and no file.
# A case: the verb, the simulator's fault, what kvrtool says.
fault_cases=(
  "read|no-reply,on=block-reply|The repeater failed to respond to a request for data."
  "program|wrong-ack,on=block-ack|The repeater failed to acknowledge data sent to it."
)
for entry in "${fault_cases[@]}"; do
  IFS='|' read -r verb fault message <<<"$entry"
  start_simulator --image "$images/full-open.rpt" --fault "$fault"
  if [[ $verb == read ]]; then
    transfer fault 180 read --port COM5 -o read.rpt
  else
    transfer fault 180 program --port COM5 --no-backup --no-verify "$images/full-open.rpt"
  fi
  [[ $status -eq 1 ]] || fail "kvrtool.exe $verb, fault $fault: exit status $status, not 1"
  grep -qF "$message" "$work/fault.err" ||
    fail "kvrtool.exe $verb, fault $fault: no '$message': $(cat "$work/fault.err")"
  [[ -z "$(ls -A "$work/fault")" ]] || fail "kvrtool.exe $verb, fault $fault: left $(ls -A "$work/fault")"
done
echo "kvrtool.exe against a failing repeater: the reason, exit status 1, no file (${#fault_cases[@]} cases)"

# A read stopped half-way: by Ctrl-C (SIGINT, which Wine hands to the program as a
# console Ctrl-C) while the repeater is slow to send a block, or by the repeater
# going away. A case: what stops it, the simulator's option, what kvrtool says.
stop_cases=(
  "ctrl-c|--fault=slow,on=block-reply,ms=1500|cancelled; the port is closed and nothing was written"
  "hang-up|--pace|The connection to the repeater was lost"
)
for entry in "${stop_cases[@]}"; do
  IFS='|' read -r stop option message <<<"$entry"
  start_simulator --image "$images/full-open.rpt" "$option"
  rm -rf "$work/stopped" && mkdir "$work/stopped"
  (cd "$work/stopped" && exec "$wine_run" "$kvrtool_exe" read --port COM5 -o read.rpt \
    </dev/null >"$work/stopped.out" 2>"$work/stopped.err") &
  read_pid=$!
  wait_until 60 grep -qF "Reading data" "$work/stopped.err" ||
    fail "kvrtool.exe read ($stop) did not start reading: $(cat "$work/stopped.err")"
  if [[ $stop == ctrl-c ]]; then kill -INT "$read_pid"; else stop_simulator; fi
  wait_for_exit "$read_pid" 30 || fail "kvrtool.exe read did not end within 30 s of $stop"
  [[ $status -eq 1 ]] || fail "kvrtool.exe read, $stop: exit status $status, not 1: $(cat "$work/stopped.err")"
  grep -qF "$message" "$work/stopped.err" ||
    fail "kvrtool.exe read, $stop: no '$message': $(cat "$work/stopped.err")"
  [[ -z "$(ls -A "$work/stopped")" ]] || fail "kvrtool.exe read, $stop: left $(ls -A "$work/stopped")"
done
echo "kvrtool.exe read stopped by Ctrl-C or by the repeater going away: exit status 1, no file"

# --- kvrprog.exe reads through its programming window ----------------------------
# It starts in a folder whose KVR.cfg chooses the fifth entry of the port box, COM5.
start_simulator --image "$images/full-open.rpt"
mkdir "$work/gui"
printf '4 ' >"$work/gui/KVR.cfg"
# A port remembered in the prefix's user folders by an earlier run would come first.
find "$WINEPREFIX/drive_c/users" -name KVR.cfg -delete 2>/dev/null || true
(cd "$work/gui" && exec nice -n 10 "$wine_run" "$kvrprog_exe" </dev/null >/dev/null 2>&1) &
kvrprog_pid=$!
# window_named CAPTION: the id of kvrprog.exe's window with exactly this caption.
window_named() { timeout 30 xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
shown() { [[ -n "$(window_named "$1")" ]]; }
# press CAPTION KEYS...: the keys into the window with this caption.
press() {
  local window
  window=$(window_named "$1")
  shift
  [[ -n "$window" ]] || return 1
  # --sync waits for the focus, without a time limit of its own.
  timeout 30 xdotool windowfocus --sync "$window" key --clearmodifiers "$@"
}
# gui_fail MESSAGE: fails with a picture of the whole screen beside the message.
gui_fail() {
  mkdir -p "$build/screenshots"
  timeout 60 import -window root "$build/screenshots/windows-read-failed.png" || true
  fail "$* (screen: $build/screenshots/windows-read-failed.png)"
}
wait_until 120 shown "KVR Repeater Rodedudeve Ver 3\\.1" || gui_fail "kvrprog.exe showed no main window"
press "KVR Repeater Rodedudeve Ver 3\\.1" ctrl+r || gui_fail "cannot type into kvrprog.exe's main window"
wait_until 60 shown "Read Data from Repeater" || gui_fail "Ctrl+R in kvrprog.exe opened no Read window"
# The port box has the focus; Start is next.
press "Read Data from Repeater" Tab space || gui_fail "cannot type into kvrprog.exe's Read window"
read_outcome() { shown Information || shown Error; }
wait_until 120 read_outcome || gui_fail "kvrprog.exe's Read window did not end within 120 s"
shown Information || gui_fail "kvrprog.exe's Read ended with an error"
press Information Return || gui_fail "cannot close kvrprog.exe's message"
wait_until 30 shown "KVR Repeater Rodedudeve - Untitled" ||
  gui_fail "kvrprog.exe did not show the configuration it read"
mkdir -p "$build/screenshots"
rm -f "$build/screenshots/windows-read-failed.png"
timeout 60 import -window "$(window_named "KVR Repeater Rodedudeve - Untitled")" "$build/screenshots/windows-read.png"
echo "kvrprog.exe: Read through its programming window on COM5; picture in $build/screenshots/windows-read.png"
