#!/usr/bin/env bash
# scripts/check_layers.sh on a stand-in tree: a clean tree passes, and each include planted in
# one file is refused (naming the file and the line) or let through, as the floors of game/ and
# platform/ say.
# Usage: check_layers_test.sh <source root>
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts"
cp "$1/scripts/check_layers.sh" "$work/scripts/"
tree=(game/state/clock.h game/entities/entity_table.h game/scenes/title_scene.h game/main.cpp
  platform/engine.h platform/core/engine_state.h platform/core/decoders/file_bytes.h
  platform/core/decoders/image_file.h platform/sdl/sdl_window.h platform/headless/harness.h)
for file in "${tree[@]}"; do
  mkdir -p "$(dirname "$work/$file")"
  printf '// A stand-in.\n#pragma once\n' >"$work/$file"
done

failures=0
fail() {
  echo "FAILED: $1" >&2
  failures=$((failures + 1))
}

(cd "$work" && bash scripts/check_layers.sh) >"$work/out" 2>&1 || fail "a clean tree passes: $(cat "$work/out")"

# Each row: the file planted in, the include planted, and whether the check refuses it.
cases=(
  "game/state/clock.h|game/entities/entity_table.h|refused"
  "game/entities/entity_table.h|game/state/clock.h|passes"
  "game/main.cpp|game/scenes/title_scene.h|passes"
  "game/unlisted/thing.h|game/state/clock.h|refused"
  "game/main.cpp|platform/engine.h|passes"
  "game/main.cpp|platform/core/engine_state.h|refused"
  "game/main.cpp|platform/core/decoders/file_bytes.h|refused"
  "game/scenes/title_scene.h|platform/sdl/sdl_window.h|refused"
  "platform/core/engine_state.h|platform/core/decoders/file_bytes.h|passes"
  "platform/core/engine_state.h|platform/sdl/sdl_window.h|refused"
  "platform/core/engine_state.h|platform/headless/harness.h|refused"
  "platform/core/decoders/image_file.h|platform/core/decoders/file_bytes.h|passes"
  "platform/core/decoders/image_file.h|platform/core/engine_state.h|refused"
  "platform/core/decoders/image_file.h|platform/engine.h|refused"
  "platform/core/decoders/image_file.h|platform/headless/harness.h|refused"
  "platform/sdl/sdl_window.h|platform/core/engine_state.h|passes"
)
for row in "${cases[@]}"; do
  IFS='|' read -r file included expected <<<"$row"
  path="$work/$file"
  mkdir -p "$(dirname "$path")"
  [[ -e "$path" ]] && cp "$path" "$work/saved" || rm -f "$work/saved"
  printf '// A stand-in.\n#pragma once\n\n#include "%s"\n' "$included" >"$path"
  (cd "$work" && bash scripts/check_layers.sh) >"$work/out" 2>&1
  status=$?
  if [[ "$expected" == refused ]]; then
    if ((status == 0)); then
      fail "$file including $included is refused"
    elif ! grep -q "^$file:" "$work/out"; then
      fail "$file including $included: the refusal names the file, not: $(cat "$work/out")"
    fi
  elif ((status != 0)); then
    fail "$file including $included passes, not: $(cat "$work/out")"
  fi
  if [[ -e "$work/saved" ]]; then mv "$work/saved" "$path"; else rm -f "$path"; fi
done
((failures == 0))
