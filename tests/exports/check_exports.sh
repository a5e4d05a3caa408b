#!/usr/bin/env bash
# check_exports.sh nm|objdump READER LIBRARY EXPECTED_FILE [stdcall]
# Compares the names a shared library exports with the list in EXPECTED_FILE (one a line).
# With stdcall (32-bit Windows), each export must also be a __stdcall function: the DLL's own
# symbol table keeps the decorated name _name@N although the export table has the plain one.
set -euo pipefail
mode=$1 reader=$2 library=$3 expected_file=$4 convention=${5:-}
case $mode in
  nm)
    actual=$("$reader" -D --defined-only "$library" | awk 'NF == 3 { print $3 }' | sort) ;;
  objdump)
    # The rows of "[Ordinal/Name Pointer] Table": "[   0] name".
    actual=$("$reader" -p "$library" |
      awk '/\[Ordinal\/Name Pointer\] Table/ { inside = 1; next }
           inside && /^[ \t]*\[ *[0-9]+\]/ { print $NF; next }
           inside { inside = 0 }' | sort) ;;
  *) echo "unknown mode $mode" >&2; exit 2 ;;
esac
expected=$(grep -v '^#' "$expected_file" | grep -v '^$' | sort)
if [ "$actual" != "$expected" ]; then
  echo "exports of $library differ from $expected_file" >&2
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  exit 1
fi
if [ "$convention" = stdcall ]; then
  symbols=$("${reader%objdump}nm" "$library")
  for name in $expected; do
    if ! grep -Eq " T _${name}@[0-9]+$" <<<"$symbols"; then
      echo "$name in $library is not a __stdcall function" >&2
      exit 1
    fi
  done
fi
echo "$(basename "$library"): $(echo "$actual" | wc -l) exports as expected"
