#!/usr/bin/env bash
# Redraws the PNG artwork of kvrprog from draw_artwork.cpp.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++17 -fPIC "$here/draw_artwork.cpp" -o "$tmp/draw_artwork" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$tmp/draw_artwork" "$here"
mv "$here"/kvrprog-*.png "$here/../../../packaging/" 2>/dev/null || true
cp "$here/../../../packaging/kvrprog-256.png" "$here/kvrprog.png"
