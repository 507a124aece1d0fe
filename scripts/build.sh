#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh [--sanitize]
# Prints the build folder it used on the last line of standard output.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/jobs.sh"
dir="$root/build"
extra=()
if [[ "${1:-}" == "--sanitize" ]]; then
  dir="$root/build-sanitize"
  extra=(-DKESTROVAN_SANITIZE=ON -DKESTROVAN_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
fi
# KESTROVAN_WERROR=1 makes every compiler warning an error (CI sets it); the build tree keeps it.
if [[ "${KESTROVAN_WERROR:-0}" == 1 ]]; then extra+=(-DKESTROVAN_WERROR=ON); fi
cmake -S "$root" -B "$dir" -G Ninja "${extra[@]}" >/dev/null
cmake --build "$dir" -j "$(build_jobs)" >&2
echo "$dir"
