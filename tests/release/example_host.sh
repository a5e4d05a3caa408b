#!/usr/bin/env bash
# The example host as a host author builds it: copied out of the installed SDK into a clean
# folder, configured with the SDK's prefix as its only way to Lithonote, built, and (unless
# RUNNER is "none") run on the installed add-ons, first with the development table they were
# built with, then with the same table under the other combine rule.
#
#   example_host.sh PREFIX WORK CXX_COMPILER TOOLCHAIN|none RUNNER|none|native
set -euo pipefail
prefix=$1 work=$2 compiler=$3 toolchain=$4 runner=$5
share=$prefix/share/lithonote
rm -rf "$work"
mkdir -p "$work"
cp -r "$share/examples/host" "$work/src"
configure=(-S "$work/src" -B "$work/build" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release)
if [ "$toolchain" = none ]; then
  configure+=(-DCMAKE_CXX_COMPILER="$compiler")
else
  configure+=(-DCMAKE_TOOLCHAIN_FILE="$share/$toolchain")
fi
cmake "${configure[@]}" >"$work/configure.log" || { cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" >"$work/build.log" || { cat "$work/build.log"; exit 1; }
program=$(find "$work/build" -maxdepth 1 -name 'example_host*' -type f | head -1)
echo "built $(basename "$program")"
[ "$runner" = none ] && exit 0

run=("$program")
[ "$runner" = native ] || run=("$runner" "$program")
table=$share/handshake/development.table
"${run[@]}" "$prefix/bin" "$table" "$share/examples/boring.xml" "$work/settings.json" \
  "$work/saved.xml"
echo "saved: $(cat "$work/settings.json")"
# The saved boring differs from the example in the header's line alone.
echo "boring lines changed: $(diff "$share/examples/boring.xml" "$work/saved.xml" | grep -c '^>')"
# The other combine rule: every handshake must fail, and the host must stop.
other=sum
grep -q '^combine sum' "$table" && other=mix
sed "s/^combine .*/combine $other/" "$table" >"$work/other.table"
status=0
"${run[@]}" "$prefix/bin" "$work/other.table" "$share/examples/boring.xml" "$work/other.json" \
  >"$work/other.log" || status=$?
echo "other table: $(grep -c '0x[0-9A-F]*  handshake failed' "$work/other.log") handshakes failed, exit $status"
