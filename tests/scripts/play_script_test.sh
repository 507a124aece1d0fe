#!/usr/bin/env bash
# scripts/play.sh and scripts/build.sh on a stand-in project: play.sh builds the game and its media
# and nothing else, a start with nothing to build shows nothing of the build, and build progress,
# build errors and a bad KESTROVAN_JOBS still show. build.sh alone builds every target.
# Usage: play_script_test.sh <source root>
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts"
cp "$1"/scripts/{play.sh,build.sh,jobs.sh} "$work/scripts/"
printf '#!/bin/sh\n' >"$work/scripts/install-deps.sh"  # every package is present
chmod +x "$work/scripts/install-deps.sh"
printf '#!/bin/sh\necho "played in $(pwd) with $*"\n' >"$work/game.in"
chmod +x "$work/game.in"
# The game and its media, and a target that breaks when built: the tests and benchmarks stand-in.
# The glob makes Ninja re-check the folder on every run, as the real project's do.
cat >"$work/CMakeLists.txt" <<'PROJECT'
cmake_minimum_required(VERSION 3.16)
project(stand_in NONE)
file(GLOB inputs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/*.in)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/game/kestrovan
                   COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/game.in ${CMAKE_BINARY_DIR}/game/kestrovan
                   DEPENDS ${CMAKE_SOURCE_DIR}/game.in)
add_custom_target(kestrovan DEPENDS ${CMAKE_BINARY_DIR}/game/kestrovan)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/media/stamp
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/media
                   COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/media/stamp)
add_custom_target(media DEPENDS ${CMAKE_BINARY_DIR}/media/stamp)
add_custom_target(tests_and_benchmarks ALL COMMAND ${CMAKE_COMMAND} -E false)
PROJECT

failures=0
# expect <what> <condition...>: counts a failure, naming it, when the condition does not hold.
expect() {
  local what=$1
  shift
  if ! "$@"; then
    echo "FAILED: $what" >&2
    failures=$((failures + 1))
  fi
}
run() {  # run <command...>: status, out and err of the command, from the stand-in's root
  (cd "$work" && "$@") >"$work/out" 2>"$work/err"
  status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

played="played in $work/build/media with --help"
run scripts/play.sh --help
expect "the first start plays" test "$status" = 0 -a "$out" = "$played"
expect "the first start shows the build's progress" grep -q 'kestrovan' <<<"$err"
expect "the first start builds neither the tests nor the benchmarks" test ! -e "$work/build/tests_and_benchmarks"
expect "the first start does not try them" bash -c '! grep -q tests_and_benchmarks <<<"$0"' "$err"

run scripts/play.sh --help
expect "a start with nothing to build plays" test "$status" = 0 -a "$out" = "$played"
expect "a start with nothing to build shows nothing of it, not: $err" test -z "$err"

touch "$work/game.in"
run scripts/play.sh --help
expect "a start with work shows it" grep -q 'game/kestrovan' <<<"$err"

run env KESTROVAN_JOBS=abc scripts/play.sh
expect "a bad KESTROVAN_JOBS is refused" test "$status" = 2 -a -z "$out"
expect "a bad KESTROVAN_JOBS is named, not: $err" test "$err" = 'KESTROVAN_JOBS="abc": not a whole number of at least 1'

run scripts/build.sh
expect "build.sh alone builds every target, the failing one too" test "$status" != 0
expect "build.sh shows the failing target" grep -q 'tests_and_benchmarks' <<<"$err"

rm "$work/game.in"
run scripts/play.sh
expect "a build error stops the start" test "$status" != 0 -a -z "$out"
expect "a build error shows" grep -q 'game.in' <<<"$err"

exit "$((failures > 0))"
