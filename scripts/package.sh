#!/usr/bin/env bash
# The release archives of the presets named (release, mingw-i686, mingw-x64): builds what an
# archive holds, lets cpack make it in build/<preset>/packages and checks what is inside.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- release mingw-i686 mingw-x64
for preset in "$@"; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"${JOBS:-$(nproc)}" --target lithonote_release
  rm -rf "build/$preset/packages"
  (cd "build/$preset" && cpack >/dev/null)
  kind=linux
  [[ "$preset" == mingw-* ]] && kind=windows
  for archive in "build/$preset"/packages/lithonote-*.*; do
    python3 tests/release/check_archive.py "$archive" "$kind"
  done
done
