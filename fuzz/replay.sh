#!/usr/bin/env bash
# Replays each fuzz target's committed corpus once (a few seconds): the `cov:` line per target.
#
# With a number of seconds as argument, the long run: each target in turn fuzzes that long, one
# process, with its dictionary (fuzz/dict/), into a scratch copy of its corpus under
# build/fuzz/corpus/. Then what keeps coverage, the committed inputs and the new ones together, is
# merged into build/fuzz/merged/<target>/ to be reviewed and copied over fuzz/corpus/<target>/.
# Findings land in build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/fuzz/bin
seconds=${1:-}
for corpus in fuzz/corpus/*/; do
  target=$(basename "$corpus")
  if [ -z "$seconds" ]; then
    echo "$target: $("$bin/$target" -runs=0 "$corpus" 2>&1 | grep -E 'DONE|ERROR' | tail -1)"
    continue
  fi
  scratch=build/fuzz/corpus/$target
  merged=build/fuzz/merged/$target
  findings=build/fuzz/findings/$target-
  mkdir -p "$scratch" build/fuzz/findings
  cp -n "$corpus"* "$scratch"/ 2>/dev/null || true
  dict=()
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
done
