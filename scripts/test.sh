#!/usr/bin/env bash
# Sets everything up, builds and runs every test: scripts/test.sh [--sanitize]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
dir=$("$root/scripts/build.sh" "$@" | tail -n 1)
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
n=$(nproc)
ctest --test-dir "$dir" --output-on-failure -j "${KESTROVAN_JOBS:-$(( n < 8 ? n : 8 ))}" --timeout 600
