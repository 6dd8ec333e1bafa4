#!/usr/bin/env bash
# Installs what is missing, runs the fuzzers for a bounded time, then builds
# everything under AddressSanitizer and UBSan and runs every test with CTest.
set -euo pipefail
cd "$(dirname "$0")"
# Each phase's seconds, listed again at the end (also when a phase fails).
mkdir -p build
export KVR_PHASE_LOG=$PWD/build/phase-seconds.txt
: >"$KVR_PHASE_LOG"
source scripts/phase-clock.sh
trap 'echo "Seconds per phase:"; cat "$KVR_PHASE_LOG"; echo "in all: $SECONDS s"' EXIT
./scripts/install-deps.sh
phase_done "install Linux packages"

jobs=$(nproc)

# Windows: kvrprog.exe, kvrtool.exe and the tests cross-built with MinGW-w64 and the
# static Qt kit, the tests run under Wine, the zip and the installer made and the
# installer tried (README, "Windows"). KVR_WINDOWS=0 leaves this out; so does a
# machine without the kit, saying so.
windows=1
if [[ "${KVR_WINDOWS:-1}" == 0 ]]; then
  windows=0
  echo "Windows build left out (KVR_WINDOWS=0)"
elif [[ -z "${KVR_QT_WINDOWS:-}" && ! -f ../shared/sdk/qt-6.4.2-mingw-w64-static.tar.xz ]]; then
  windows=0
  echo "Windows build left out: no Qt kit for Windows (set KVR_QT_WINDOWS, or put" \
       "qt-6.4.2-mingw-w64-static.tar.xz into ../shared/sdk)" >&2
fi
# Its packages (MinGW, Wine, NSIS) download and install while the Linux side builds.
windows_packages=
if [[ $windows -eq 1 ]]; then
  ./scripts/install-deps.sh windows >build/install-windows.log 2>&1 &
  windows_packages=$!
fi

# Fuzzers: a clang build of the core with libFuzzer, each target run for a bounded time.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKVR_BUILD_FUZZ=ON -DKVR_BUILD_TESTS=OFF -DKVR_BUILD_BENCH=OFF -DKVR_BUILD_QT=OFF >/dev/null
cmake --build build/fuzz -j"$jobs"
phase_done "build the fuzzers"
# Runs one fuzzer for the bounded time; its output goes to its log.
run_fuzzer() {
  local fuzzer=$1 name
  name=$(basename "$fuzzer")
  # Each fuzzer's own flags and seed folders, one a line, from its build rules.
  local options=()
  if [[ -f "$fuzzer.options" ]]; then mapfile -t options <"$fuzzer.options"; fi
  # What a run finds goes to a fresh folder; the seed folders are only read.
  local corpus=build/fuzz/corpus/$name
  rm -rf "$corpus" && mkdir -p "$corpus"
  (cd build/fuzz && "../../$fuzzer" -max_total_time="${KVR_FUZZ_SECONDS:-20}" \
     "corpus/$name" "${options[@]}" >"$name.log" 2>&1)
}
# One fuzzer a core at a time: each runs single-threaded for its whole time.
fuzzers=()
for fuzzer in build/fuzz/fuzz/fuzz_*; do
  [[ -f "$fuzzer" && -x "$fuzzer" ]] && fuzzers+=("$fuzzer")
done
for ((first = 0; first < ${#fuzzers[@]}; first += jobs)); do
  batch=("${fuzzers[@]:first:jobs}")
  pids=()
  for fuzzer in "${batch[@]}"; do
    echo "fuzzing $(basename "$fuzzer") for ${KVR_FUZZ_SECONDS:-20} s"
    run_fuzzer "$fuzzer" &
    pids+=($!)
  done
  for i in "${!batch[@]}"; do
    name=$(basename "${batch[$i]}")
    if ! wait "${pids[$i]}"; then
      tail -n 40 "build/fuzz/$name.log"
      echo "$name found a fault" >&2
      exit 1
    fi
    tail -n 2 "build/fuzz/$name.log"
  done
done
phase_done "run the fuzzers"

# Every test, under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DKVR_SANITIZE=ON >/dev/null
cmake --build build/asan -j"$jobs"
phase_done "build under ASan and UBSan"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build/asan --output-on-failure -j"$jobs"
phase_done "run the Linux tests"

# Print through a real CUPS queue on a cupsd of its own; skipped, saying why,
# where CUPS cannot run.
./scripts/check-cups-print.sh build/asan
phase_done "print through CUPS"

if [[ $windows -eq 1 ]]; then
  wait "$windows_packages" || { cat build/install-windows.log; echo "installing the Windows packages failed" >&2; exit 1; }
  cat build/install-windows.log
  phase_done "finish installing the Windows packages"
  ./scripts/build-windows.sh --package
  # The Linux kvrtool built above plays the repeater and gives the bytes to match.
  KVR_LINUX_KVRTOOL=build/asan/src/cli/kvrtool ./scripts/test-windows.sh --installer
fi
