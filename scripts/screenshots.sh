#!/usr/bin/env bash
# Pictures of the real windows for the documentation: builds the screenshot
# tour and runs it under Xvfb, writing PNGs into docs/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/screenshots -DCMAKE_BUILD_TYPE=Release -DKVR_BUILD_BENCH=OFF >/dev/null
cmake --build build/screenshots -j"$(nproc)" --target kvrprog_screenshots
mkdir -p docs/screenshots
# A settings file of the tour's own, so the programming window shows its default port.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out="$PWD/docs/screenshots"
tour="$PWD/build/screenshots/tests/gui/main/kvrprog_screenshots"
(cd "$work" && xvfb-run -a -s "-screen 0 1280x800x24" "$tour" "$out")
