#!/usr/bin/env bash
# check_exports.sh nm|objdump READER LIBRARY EXPECTED_FILE
# Compares the names a shared library exports with the list in EXPECTED_FILE (one a line).
set -euo pipefail
mode=$1 reader=$2 library=$3 expected_file=$4
case $mode in
  nm)
    actual=$("$reader" -D --defined-only "$library" | awk 'NF == 3 { print $3 }' | sort) ;;
  objdump)
    # The rows of "[Ordinal/Name Pointer] Table": "[   0] name".
    actual=$("$reader" -p "$library" |
      awk '/\[Ordinal\/Name Pointer\] Table/ { inside = 1; next }
           inside && /^\s*\[ *[0-9]+\]/ { print $NF; next }
           inside { inside = 0 }' | sort) ;;
  *) echo "unknown mode $mode" >&2; exit 2 ;;
esac
expected=$(grep -v '^#' "$expected_file" | grep -v '^$' | sort)
if [ "$actual" != "$expected" ]; then
  echo "exports of $library differ from $expected_file" >&2
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  exit 1
fi
echo "$(basename "$library"): $(echo "$actual" | wc -l) exports as expected"
