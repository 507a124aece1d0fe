#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh [--sanitize] [target...]
# Builds the targets named, or every target. The build's lines go to standard error, none when
# there is nothing to build; the last line of standard output is the build folder it used.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/jobs.sh"
dir="$root/build"
extra=()
if [[ "${1:-}" == "--sanitize" ]]; then
  dir="$root/build-sanitize"
  extra=(-DKESTROVAN_SANITIZE=ON -DKESTROVAN_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
  shift
fi
targets=("$@")
jobs=$(build_jobs)
# KESTROVAN_WERROR=1 makes every compiler warning an error (CI sets it); the build tree keeps it.
if [[ "${KESTROVAN_WERROR:-0}" == 1 ]]; then extra+=(-DKESTROVAN_WERROR=ON); fi
cmake -S "$root" -B "$dir" -G Ninja "${extra[@]}" >/dev/null
build=(cmake --build "$dir" -j "$jobs")
if ((${#targets[@]} > 0)); then build+=(--target "${targets[@]}"); fi
# Ninja re-checks the source folders on every run and says so, and says when nothing was to do:
# neither line is news, so both are dropped; every other line (progress, errors) shows as it comes.
"${build[@]}" 2>&1 | sed -u -e '/^\[[0-9]*\/[0-9]*\] Re-checking globbed directories\.\.\.$/d' \
  -e '/^ninja: no work to do\.$/d' >&2
echo "$dir"
