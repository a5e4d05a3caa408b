#!/usr/bin/env bash
# Every test: native under the sanitizers, the 32-bit DLLs' export tables, the 64-bit Windows
# build under wine64 (its window tests on a virtual display that scripts/wine-gui.sh starts with
# xvfb-run for each run; each build's host SDK installed and the example host built against
# it), the three release archives, and the fuzz targets on their corpora. Installs what a fresh
# machine lacks.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
export WINEDEBUG=-all
# Make wine's prefix once, before parallel tests would each try to.
wine_loader=/usr/lib/wine/wine64
[ -x "$wine_loader" ] && "$wine_loader" wineboot --init >/dev/null 2>&1 || true
passed=0
for preset in native mingw-i686 mingw-x64; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  ctest --preset "$preset" -j"$jobs" | tee "build/$preset/ctest.log"
  count=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "build/$preset/ctest.log")
  passed=$((passed + ${count:-0}))
done
echo "== release archives"
JOBS=$jobs bash scripts/package.sh release mingw-i686 mingw-x64 | tee build/packages.log
passed=$((passed + $(grep -c '^lithonote-.*: [0-9]* files' build/packages.log)))
echo "== fuzz (replaying the committed corpora)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs"
bash fuzz/replay.sh
passed=$((passed + $(find fuzz/corpus -mindepth 1 -maxdepth 1 -type d | wc -l)))
# Any failure has stopped the script already; one closing line for the whole run.
echo "all: $passed passed, 0 failed"
