#!/usr/bin/env bash
# Layers point one way: a file under src/ includes only headers of its own layer
# and of the layers beneath it. Prints every include that reaches up or across.
#   layers_test.sh SOURCE_ROOT
set -euo pipefail
src=$1/src

# What each layer may include besides itself.
declare -A beneath=(
  [files]=""
  [model]=""
  [image]="model files"
  [link]="image model files"
  [editors]="image model files"
  [app]="editors link image model files"
  [qtadapters]="link image model files"
  [cli]="app qtadapters link editors image model files"
  [gui]="app qtadapters link editors image model files"
)

faults=0
for layer in "${!beneath[@]}"; do
  [[ -d "$src/$layer" ]] || continue
  allowed=" $layer ${beneath[$layer]} "
  while IFS=: read -r file line text; do
    target=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$text")
    if [[ "$allowed" != *" $target "* ]]; then
      echo "${file#"$1"/}:$line: $layer reaches $target: $text"
      faults=$((faults + 1))
    fi
  done < <(grep -rnE '^\s*#\s*include "[a-z]+/' "$src/$layer" || true)
done
# Every folder under src/ is a layer this test knows.
for dir in "$src"/*/; do
  name=$(basename "$dir")
  [[ -n "${beneath[$name]+known}" ]] || { echo "src/$name: a layer this test does not know"; faults=$((faults + 1)); }
done
[[ $faults -eq 0 ]] || { echo "$faults place(s) against the layers"; exit 1; }
echo "every include keeps to its layer"
