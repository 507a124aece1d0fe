#!/usr/bin/env bash
# Sets everything up, builds the game and its media (nothing else), and plays.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
dir=$("$root/scripts/build.sh" kestrovan media | tail -n 1)
game="$dir/game/kestrovan"
media="$dir/media"
if [[ ! -x "$game" || ! -d "$media" ]]; then
  echo "The build in $dir did not produce the game or its media." >&2
  exit 1
fi
cd "$media"
exec "$game" "$@"
