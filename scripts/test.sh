#!/usr/bin/env bash
# The tests, in two tiers. Each installs the Debian packages it needs first, prints the time of
# each stage, and ends with one line counting the tests passed and failed.
#
#   bash scripts/test.sh quick   the inner loop: the native build under the address and
#                                undefined-behaviour sanitizers and its tests (units, lnhost,
#                                the layering check, every fuzz corpus replayed)
#   bash scripts/test.sh [all]   everything, what CI runs: quick, then the release build and
#                                the same tests without sanitizers, the 32-bit DLLs' export
#                                tables and version resources, the 64-bit Windows build under
#                                wine64 with its real windows on virtual displays (each build's
#                                host SDK installed and the example host built against it), and
#                                the three release archives
set -uo pipefail
cd "$(dirname "$0")/.."
tier=${1:-all}
case $tier in
  quick) presets=(native) lists=(run) ;;
  all) presets=(native release mingw-i686 mingw-x64) lists=(run test) ;;
  *) echo "usage: scripts/test.sh [quick|all]" >&2; exit 2 ;;
esac
bash scripts/install-deps.sh "${lists[@]}" || exit 1
jobs=$(nproc)
export WINEDEBUG=-all
# Where the machine has ccache, a second run compiles only what changed.
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR=$PWD
fi

passed=0
failed=0
times=()
# Runs a stage and prints its time; its exit status is the stage's.
stage() {
  local name=$1 start=$SECONDS status=0
  shift
  echo "== $name"
  "$@" || status=$?
  times+=("$(printf '%-22s %5d s%s' "$name" $((SECONDS - start)) "$([ $status -eq 0 ] || echo ', failed')")")
  return $status
}
build() {
  cmake --preset "$1" >/dev/null && cmake --build --preset "$1" -j"$jobs"
}
# ctest's own report (JUnit) counts what passed and failed.
run_tests() {
  local report=$PWD/build/$1/ctest-junit.xml status=0 good=0 bad=0
  rm -f "$report"
  ctest --preset "$1" -j"$jobs" --output-junit "$report" || status=$?
  if [ -f "$report" ]; then
    read -r good bad < <(python3 -c '
import sys, xml.etree.ElementTree as tree
suite = tree.parse(sys.argv[1]).getroot()
count = lambda name: int(suite.get(name, 0))
bad = count("failures") + count("errors")
print(count("tests") - bad - count("skipped") - count("disabled"), bad)' "$report")
    passed=$((passed + good))
    failed=$((failed + bad))
  fi
  # A run that failed with nothing counted as failed (no report, a test not run) counts once.
  if [ $status -ne 0 ] && [ "${bad:-0}" -eq 0 ]; then
    failed=$((failed + 1))
  fi
  return $status
}
archives() {
  JOBS=$jobs bash scripts/package.sh release mingw-i686 mingw-x64 | tee build/packages.log
  local status=${PIPESTATUS[0]}
  passed=$((passed + $(grep -c '^lithonote-.*: [0-9]* files' build/packages.log)))
  return "$status"
}

if [ "$tier" = all ]; then
  # Make wine's default prefix once, before parallel tests would each try to.
  wine_loader=/usr/lib/wine/wine64
  [ -x "$wine_loader" ] && "$wine_loader" wineboot --init >/dev/null 2>&1
fi
for preset in "${presets[@]}"; do
  if stage "build $preset" build "$preset"; then
    stage "test $preset" run_tests "$preset"
  else
    failed=$((failed + 1))
  fi
done
if [ "$tier" = all ]; then
  stage "release archives" archives || failed=$((failed + 1))
fi

echo "== times"
printf '%s\n' "${times[@]}"
echo "all: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
