#!/usr/bin/env bash
# Each header of the installed SDK compiled alone, as C++17 and as C++20, with the include
# folder of the installed package as the only way to Lithonote.
#
#   headers_alone.sh INCLUDE_DIR CXX_COMPILER
set -euo pipefail
include=$1 compiler=$2
cd "$include"
count=$(find . -name '*.h' | wc -l)
[ "$count" -gt 0 ] || { echo "no headers under $include"; exit 1; }
for standard in c++17 c++20; do
  find . -name '*.h' | sed 's|^\./||' | sort |
    xargs -P 2 -I{} sh -c "printf '#include \"%s\"\n' '{}' |
      '$compiler' -std=$standard -fsyntax-only -Wall -Wextra -Wpedantic -Werror -Wshadow \
        -Wconversion -Wsign-conversion -I '$include' -x c++ - ||
      { echo 'alone as $standard: {}'; exit 255; }"
  echo "$count headers alone as $standard"
done
