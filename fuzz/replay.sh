#!/usr/bin/env bash
# Replays each fuzz target's committed corpus once (a few seconds). With a number of seconds as
# argument, fuzzes each target that long instead, into a scratch copy of its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/fuzz/bin
seconds=${1:-}
for corpus in fuzz/corpus/*/; do
  target=$(basename "$corpus")
  if [ -z "$seconds" ]; then
    "$bin/$target" -runs=0 "$corpus" 2>&1 | tail -1
  else
    scratch=build/fuzz/corpus/$target
    mkdir -p "$scratch"
    cp -n "$corpus"* "$scratch"/ 2>/dev/null || true
    "$bin/$target" -max_total_time="$seconds" -max_len=65536 "$scratch" 2>&1 | tail -3
  fi
done
