#!/usr/bin/env bash
# Times kvrtool read and program against the simulated repeater running at the
# pace of a real 19200-baud line, next to the least time the line allows:
# every byte both ways at 10 bits, plus the 1000 ms pause after each end
# command. Target: at most 1.05 x that minimum. "program" is the transfer
# alone; "safe" is a program with its backup read before and its verify read
# after, as kvrtool and the window do by default.
#
# usage: bench/link/link_bench.sh [KVRTOOL]   (default: build/release/src/cli/kvrtool)
set -euo pipefail

kvrtool="${1:-build/release/src/cli/kvrtool}"
[[ -x "$kvrtool" ]] || { echo "link_bench: no kvrtool at '$kvrtool'" >&2; exit 2; }

work="$(mktemp -d)"
sim_pid=""
cleanup() {
    [[ -n "$sim_pid" ]] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# The backups of the runs stay in the scratch folder.
export XDG_DATA_HOME="$work/data"

# All 16 channels present, so a program transfer sends every block twice.
head -c 12544 /dev/zero > "$work/all.rpt"
printf '\377\377' | dd of="$work/all.rpt" bs=1 seek=12 conv=notrunc status=none

"$kvrtool" simulate --pace --image "$work/all.rpt" > "$work/sim.out" 2> "$work/sim.err" &
sim_pid=$!
for _ in $(seq 1 100); do
    device="$(head -n 1 "$work/sim.out" 2>/dev/null || true)"
    [[ -n "$device" ]] && break
    sleep 0.05
done
[[ -n "$device" ]] || { echo "link_bench: the simulator did not start" >&2; exit 1; }

now_ns() { date +%s%N; }

# seconds elapsed by one kvrtool run
time_run() {
    local start end
    start=$(now_ns)
    "$kvrtool" "$@" 2> "$work/run.err" || { cat "$work/run.err" >&2; exit 1; }
    end=$(now_ns)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) / 1e9 }'
}

blocks=49
# read: 0x0A, "7" LF, per block address (3) + request (1), 0xEE; replies: mode
# ack, per block address ack + 257-byte reply
read_bytes=$(( 1 + 2 + blocks * 4 + 1 + 1 + blocks * (1 + 257) ))
read_pauses=1
# program: 0x0A, then per pass mode (2) + per block address (3) + block (257) +
# 0xEE; replies: mode ack, per block two acks
program_bytes=$(( 1 + 2 * (2 + blocks * 260 + 1) + 2 * (1 + blocks * 2) ))
program_pauses=2

report() {
    local name="$1" seconds="$2" bytes="$3" pauses="$4"
    awk -v n="$name" -v t="$seconds" -v b="$bytes" -v p="$pauses" 'BEGIN {
        minimum = b * 10 / 19200 + p
        printf "%-8s %8.3f s   line minimum %8.3f s (%d bytes, %d pause%s)   ratio %.3f\n",
               n, t, minimum, b, p, (p == 1 ? "" : "s"), t / minimum }'
}

read_time=$(time_run read --port "$device" -o "$work/read.rpt")
report read "$read_time" "$read_bytes" "$read_pauses"
program_time=$(time_run program --no-backup --no-verify --port "$device" "$work/all.rpt")
report program "$program_time" "$program_bytes" "$program_pauses"
safe_time=$(time_run program --port "$device" "$work/all.rpt")
report safe "$safe_time" $(( read_bytes + program_bytes + read_bytes )) \
    $(( read_pauses + program_pauses + read_pauses ))
