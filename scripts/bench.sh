#!/usr/bin/env bash
# Builds a Release tree and prints the benchmark figures: the image codec and
# frequency search (Google Benchmark), then read and program against the paced
# simulated repeater next to the line-rate minimum.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKVR_BUILD_TESTS=OFF -DKVR_BUILD_BENCH=ON >/dev/null
cmake --build build/release -j"$(nproc)" --target bench_image kvrtool
build/release/bench/bench_image
bench/link/link_bench.sh build/release/src/cli/kvrtool
