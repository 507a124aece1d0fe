#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh [--sanitize]
# Prints the build folder it used on the last line of standard output.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build"
extra=()
if [[ "${1:-}" == "--sanitize" ]]; then
  dir="$root/build-sanitize"
  extra=(-DKESTROVAN_SANITIZE=ON -DKESTROVAN_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
fi
cmake -S "$root" -B "$dir" -G Ninja "${extra[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)" >&2
echo "$dir"
