#!/usr/bin/env bash
# Sets everything up, builds and runs every test: scripts/test.sh [--sanitize]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/jobs.sh"
"$root/scripts/install-deps.sh"
dir=$("$root/scripts/build.sh" "$@" | tail -n 1)
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
retry=()
# The leak checker stops the world with ptrace, which fails now and then under heavy load
# ("does not work under ptrace"); a real leak fails every attempt, so one retry hides nothing.
[[ "${1:-}" == "--sanitize" ]] && retry=(--repeat until-pass:2)
ctest --test-dir "$dir" --output-on-failure -j "$(build_jobs)" --timeout 600 "${retry[@]}"
