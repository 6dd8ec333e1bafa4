#!/usr/bin/env bash
# Pictures of the real windows for the documentation: builds the screenshot
# tour and runs it under Xvfb, writing PNGs into docs/screenshots/: every
# window at the normal scale, the user guide, the PDF listing's first page, and the main window once more at 150 % and in a
# dark theme. KVR_SCREENSHOT_BUILD names the build folder (build/screenshots).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
build=${KVR_SCREENSHOT_BUILD:-build/screenshots}
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKVR_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target kvrprog_screenshots
mkdir -p docs/screenshots
# A settings file of the tour's own, so the programming window shows its default port.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out="$PWD/docs/screenshots"
tour="$PWD/$build/tests/gui/main/kvrprog_screenshots"
shoot() { (cd "$work" && xvfb-run -a -s "-screen 0 1920x1200x24" "$tour" "$out" "$@"); }
shoot
# The listing's first page as Export as PDF writes it, every column in line.
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$out/listing.pdf" "$out/listing-page"
rm -f "$out/listing.pdf"
QT_SCALE_FACTOR=1.5 shoot --main-window main-window-150
shoot --main-window main-window-dark --dark
