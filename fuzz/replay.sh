#!/usr/bin/env bash
# Replays each fuzz target's committed corpus once (a few seconds): the `cov:` line per target.
#
# With a number of seconds as argument, the long run (of the targets named after it, or of all):
# each target fuzzes that long, one process,
# as many targets at once as there are cores (FUZZ_JOBS to choose), with its dictionary
# (fuzz/dict/), into a scratch copy of its corpus under
# build/fuzz/corpus/. Then what keeps coverage, the committed inputs and the new ones together, is
# merged into build/fuzz/merged/<target>/ to be reviewed and copied over fuzz/corpus/<target>/.
# Findings land in build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/fuzz/bin
seconds=${1:-}
shift || true

long_run() {
  local corpus=$1 target
  target=$(basename "$corpus")
  local scratch=build/fuzz/corpus/$target merged=build/fuzz/merged/$target
  local findings=build/fuzz/findings/$target-
  mkdir -p "$scratch" build/fuzz/findings
  cp -n "$corpus"* "$scratch"/ 2>/dev/null || true
  local dict=()
  if [ -f "fuzz/dict/$target.dict" ]; then
    dict=(-dict="fuzz/dict/$target.dict")
  fi
  "$bin/$target" "${dict[@]}" -max_total_time="$seconds" -max_len=65536 \
    -artifact_prefix="$findings" "$scratch" 2>&1 | grep -E '^#.*DONE|ERROR|SUMMARY' || true
  rm -rf "$merged" && mkdir -p "$merged"
  # Coverage edges decide, not hit counts: a few hundred inputs a target at most.
  "$bin/$target" -merge=1 -use_counters=0 "$merged" "$corpus" "$scratch" 2>&1 |
    grep -E 'MERGE-OUTER: [0-9]+ new' || true
  echo "$target: $("$bin/$target" -runs=0 "$merged" 2>&1 | grep -E 'DONE|ERROR' | tail -1)"
}

if [ -z "$seconds" ]; then
  for corpus in fuzz/corpus/*/; do
    target=$(basename "$corpus")
    echo "$target: $("$bin/$target" -runs=0 "$corpus" 2>&1 | grep -E 'DONE|ERROR' | tail -1)"
  done
  exit 0
fi

jobs_at_once=${FUZZ_JOBS:-$(nproc)}
failed=0
corpora=(fuzz/corpus/*/)
if [ $# -gt 0 ]; then
  corpora=()
  for target in "$@"; do corpora+=("fuzz/corpus/$target/"); done
fi
for corpus in "${corpora[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_at_once" ]; do
    wait -n || failed=1
  done
  # Each target's lines stay together: its output is printed when it ends.
  (long_run "$corpus" >"build/fuzz/$(basename "$corpus").log" 2>&1
   status=$?
   cat "build/fuzz/$(basename "$corpus").log"
   exit $status) &
done
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do
  wait -n || failed=1
done
exit $failed
