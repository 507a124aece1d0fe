#!/usr/bin/env bash
# Checks that each folder of game/ includes only its own files and those of the folders below it.
# Files at game/'s root (main.cpp, run_game, global_reset) may include any folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The layers of game/, lowest first.
layers=(state entities behaviours stage scenes)

rank() {
  local i
  for i in "${!layers[@]}"; do
    if [[ "${layers[$i]}" == "$1" ]]; then
      echo "$i"
      return
    fi
  done
  echo -1
}

status=0
while IFS= read -r -d '' file; do
  relative=${file#"$root/"}
  folder=${relative#game/}
  folder=${folder%%/*}
  own=$(rank "$folder")
  if ((own < 0)); then
    echo "$relative: folder game/$folder/ is not in the layer order of scripts/check_layers.sh"
    status=1
    continue
  fi
  while IFS= read -r line; do
    number=${line%%:*}
    included=$(sed -E 's/^[0-9]+:#include "([^"]+)".*/\1/' <<<"$line")
    target=${included#game/}
    if [[ "$target" == */* ]]; then
      target_rank=$(rank "${target%%/*}")
    else
      target_rank=${#layers[@]}  # game/'s root stands above every folder
    fi
    if ((target_rank < 0)); then
      echo "$relative:$number: includes $included, from a folder not in the layer order"
      status=1
    elif ((target_rank > own)); then
      echo "$relative:$number: includes $included, above game/$folder/"
      status=1
    fi
  done < <(grep -nE '^#include "game/' "$file" || true)
done < <(find "$root/game" -mindepth 2 -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
exit "$status"
