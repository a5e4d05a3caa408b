#!/usr/bin/env bash
# The tests, in two tiers. Each installs the Debian packages it needs first, prints the time of
# each stage, and ends with one line counting the tests passed and failed.
#
#   bash scripts/test.sh quick   the inner loop: the native build under the address and
#                                undefined-behaviour sanitizers and its tests (units, lnhost,
#                                the layering check, every fuzz corpus replayed)
#   bash scripts/test.sh [all]   everything, what CI runs: quick, then the release build and
#                                the same tests without sanitizers, the 64-bit Windows build under
#                                wine64 with its real windows on virtual displays (each build's
#                                host SDK installed and the example host built against it), the
#                                32-bit stage, and the three release archives
#
# The 32-bit stage checks the hosts' 32-bit DLLs' export tables and version resources, and runs
# 32-bit code by one of two roads, found by running a tiny 32-bit program
# (scripts/runs-32-bit.sh), since some kernels run such programs and others refuse them:
#   wine   the machine runs them: the 32-bit Windows build's whole suite under wine32, real
#          windows included (the i386 architecture and wine32 are installed for it)
#   qemu   it refuses them: the 32-bit Windows build checked only, and a 32-bit Linux build
#          (linux32) whose tests run under qemu-i386
# LITHONOTE_32BIT=wine or qemu takes that road whatever the machine says; where neither road
# can run, the stage says why and fails. `bash scripts/test.sh 32-bit` runs this stage alone.
set -uo pipefail
cd "$(dirname "$0")/.."
tier=${1:-all}
case $tier in
  quick) presets=(native) lists=(run) ;;
  all) presets=(native release mingw-x64) lists=(run test) ;;
  32-bit) presets=() lists=(run test) ;;
  *) echo "usage: scripts/test.sh [quick|all|32-bit]" >&2; exit 2 ;;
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
  times+=("$(printf '%-30s %5d s%s' "$name" $((SECONDS - start)) "$([ $status -eq 0 ] || echo ', failed')")")
  return $status
}
# Options of the next configure of mingw-i686: the 32-bit stage's road.
i686_options=()
build() {
  local options=()
  [ "$1" = mingw-i686 ] && options=("${i686_options[@]}")
  cmake --preset "$1" "${options[@]}" >/dev/null && cmake --build --preset "$1" -j"$jobs"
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

if [ "$tier" != quick ]; then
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
# The 32-bit stage (see the top): prints the road it takes and why. A build that fails, or a
# road that cannot run, counts as one failure; the tests count their own.
build_and_test() {
  local preset=$1 name=$2
  if stage "build $preset" build "$preset"; then
    stage "$name" run_tests "$preset"
  else
    failed=$((failed + 1))
  fi
}
cannot_run() {
  echo "32-bit: $*" >&2
  failed=$((failed + 1))
}
thirty_two_bit() {
  local road=${LITHONOTE_32BIT:-auto} why wine32=/usr/lib/wine/wine qemu
  if why=$(bash scripts/runs-32-bit.sh 2>&1); then
    why="this machine runs 32-bit programs"
  else
    why="this machine refuses 32-bit programs: ${why#a 32-bit program did not run: }"
  fi
  case $road in
    auto) if [[ $why == *"runs 32-bit"* ]]; then road=wine; else road=qemu; fi ;;
    wine | qemu) why="LITHONOTE_32BIT=$road; $why" ;;
    *) cannot_run "LITHONOTE_32BIT is auto, wine or qemu, not $road"; return ;;
  esac
  echo "32-bit road: $road ($why)"
  if [ "$road" = wine ]; then
    stage "32-bit packages" bash scripts/install-deps.sh wine32 ||
      { cannot_run "wine32 could not be installed"; return; }
    [ -x "$wine32" ] || { cannot_run "wine32 is installed, but not its loader $wine32"; return; }
    bash scripts/runs-32-bit.sh || { cannot_run "wine32 cannot run here"; return; }
    i686_options=(-DLITHONOTE_WINE32="$wine32")
    build_and_test mingw-i686 "test mingw-i686 under wine32"
    return
  fi
  i686_options=(-DLITHONOTE_WINE32=OFF)
  build_and_test mingw-i686 "test mingw-i686 (checks)"
  stage "32-bit packages" bash scripts/install-deps.sh linux32 ||
    { cannot_run "gcc-multilib and qemu-user could not be installed"; return; }
  qemu=$(command -v qemu-i386 || command -v qemu-i386-static) ||
    { cannot_run "neither road can run: $why, and qemu-i386 is not installed (qemu-user)"; return; }
  why=$(bash scripts/runs-32-bit.sh "$qemu" 2>&1) || { cannot_run "neither road can run: $why"; return; }
  build_and_test linux32 "test linux32 under qemu"
}

if [ "$tier" != quick ]; then
  thirty_two_bit
fi
if [ "$tier" = all ]; then
  stage "release archives" archives || failed=$((failed + 1))
fi

echo "== times"
printf '%s\n' "${times[@]}"
echo "all: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
