#!/usr/bin/env bash
# Builds the fuzz harnesses (tests/fuzz/*_fuzz.cpp) with clang's libFuzzer, ASan and UBSan in
# build-fuzz/ and fuzzes each for SECONDS: scripts/fuzz.sh SECONDS
# Harnesses run in parallel, one core each, at most the core count at once. Each starts from the
# fixture files and its seed corpus, keeps the inputs it learns in build-fuzz/corpus/<name>, and
# writes each finding (crash, hang over 10 s, leak, over 2 GB of memory) into
# build-fuzz/findings/<name>/; after a finding it goes on for the rest of its time (at most
# 5 findings each). Prints executions and findings per harness; exits 1 when there is a finding.
set -euo pipefail
usage() { echo "usage: scripts/fuzz.sh SECONDS" >&2; exit 2; }
[[ $# -eq 1 && "$1" =~ ^[1-9][0-9]*$ ]] || usage
seconds=$1
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/jobs.sh"
dir="$root/build-fuzz"
max_findings=5
"$root/scripts/install-deps.sh" --fuzz
command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ not found" >&2; exit 2; }

harnesses=()
for src in "$root"/tests/fuzz/*_fuzz.cpp; do
  name=$(basename "$src" .cpp)
  harnesses+=("${name%_fuzz}")
done
[[ ${#harnesses[@]} -gt 0 ]] || { echo "fuzz.sh: no harness in tests/fuzz/" >&2; exit 2; }

n=$(nproc)
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DKESTROVAN_FUZZ=ON -DKESTROVAN_BUILD_SDL=OFF -DKESTROVAN_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$(build_jobs)" --target "${harnesses[@]/#/fuzz_}" >&2

# One harness for its time: restarted after each finding until the time is up.
fuzz_one() {
  local name=$1 program="$dir/tests/fuzz_$1" corpus="$dir/corpus/$1" findings="$dir/findings/$1"
  local log="$dir/logs/$1.log" deadline=$(( SECONDS + seconds )) left seeds=("$root/tests/fixtures")
  [[ -d "$root/tests/fuzz/corpus/$name" ]] && seeds+=("$root/tests/fuzz/corpus/$name")
  mkdir -p "$corpus" "$findings"
  : >"$log"
  while (( (left = deadline - SECONDS) > 0 )); do
    "$program" -max_total_time="$left" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$corpus" "${seeds[@]}" >>"$log" 2>&1 || true
    (( $(find "$findings" -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'leak-*' -o -name 'oom-*' \) \
        | wc -l) < max_findings )) || break
  done
}

rm -rf "$dir/findings" "$dir/logs"
mkdir -p "$dir/logs"
running=0
for name in "${harnesses[@]}"; do
  if (( running >= n )); then
    wait -n || true
    running=$(( running - 1 ))
  fi
  fuzz_one "$name" &
  running=$(( running + 1 ))
done
wait

total=0
for name in "${harnesses[@]}"; do
  executions=$(grep -ho 'stat::number_of_executed_units: [0-9]*' "$dir/logs/$name.log" | awk '{s += $2} END {print s + 0}')
  found=$(find "$dir/findings/$name" -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'leak-*' -o -name 'oom-*' \) | wc -l)
  total=$(( total + found ))
  printf '%-12s executions=%s findings=%s\n' "$name" "$executions" "$found"
  find "$dir/findings/$name" -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'leak-*' -o -name 'oom-*' \) \
    -printf '  %p\n'
done
if (( total > 0 )); then
  echo "fuzz.sh: $total finding(s); logs in $dir/logs" >&2
  exit 1
fi
