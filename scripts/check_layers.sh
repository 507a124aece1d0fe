#!/usr/bin/env bash
# Checks the floors of game/ and platform/:
# - each folder of game/ includes only its own files and those of the folders below it; files at
#   game/'s root (main.cpp, run_game, global_reset) may include any folder;
# - no game file includes anything of platform/ but platform/engine.h;
# - no file of platform/core/ includes a back end (platform/sdl/, platform/headless/);
# - the decoders (platform/core/decoders/) include only each other: they know nothing of engine state.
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

# includes <file>: "<line number> <included path>" for each project include of the file.
includes() {
  grep -nE '^#include "[^"]+"' "$1" | sed -E 's/^([0-9]+):#include "([^"]+)".*/\1 \2/' || true
}

# sources <folder> [find options...]: the C++ files under the folder, NUL-separated, in order.
sources() {
  local folder=$1
  shift
  find "$root/$folder" "$@" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z
}

status=0
refuse() {  # refuse <message>
  echo "$1"
  status=1
}

while IFS= read -r -d '' file; do
  relative=${file#"$root/"}
  folder=${relative#game/}
  if [[ "$folder" == */* ]]; then
    folder=${folder%%/*}
    own=$(rank "$folder")
    if ((own < 0)); then
      refuse "$relative: folder game/$folder/ is not in the layer order of scripts/check_layers.sh"
      continue
    fi
  else
    own=${#layers[@]}  # game/'s root stands above every folder
  fi
  while read -r number included; do
    if [[ "$included" == platform/* ]]; then
      if [[ "$included" != platform/engine.h ]]; then
        refuse "$relative:$number: includes $included; the game reaches the engine through platform/engine.h only"
      fi
      continue
    fi
    [[ "$included" == game/* ]] || continue
    target=${included#game/}
    if [[ "$target" == */* ]]; then
      target_rank=$(rank "${target%%/*}")
    else
      target_rank=${#layers[@]}
    fi
    if ((target_rank < 0)); then
      refuse "$relative:$number: includes $included, from a folder not in the layer order"
    elif ((target_rank > own)); then
      refuse "$relative:$number: includes $included, above game/$folder/"
    fi
  done < <(includes "$file")
done < <(sources game)

while IFS= read -r -d '' file; do
  relative=${file#"$root/"}
  while read -r number included; do
    if [[ "$included" == platform/sdl/* || "$included" == platform/headless/* ]]; then
      refuse "$relative:$number: includes $included, a back end, from the core"
    elif [[ "$relative" == platform/core/decoders/* && "$included" == platform/* &&
      "$included" != platform/core/decoders/* ]]; then
      refuse "$relative:$number: includes $included; a decoder knows nothing of engine state"
    fi
  done < <(includes "$file")
done < <(sources platform/core)
exit "$status"
