#!/usr/bin/env bash
# Installs what is missing, builds a Release build and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKVR_BUILD_TESTS=OFF -DKVR_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)"
if [[ -x build/release/src/gui/kvrprog ]]; then
  exec build/release/src/gui/kvrprog "$@"
fi
exec build/release/src/cli/kvrtool --help
