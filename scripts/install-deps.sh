#!/usr/bin/env bash
# Installs the Debian packages of the lists named (scripts/packages-LIST.txt: run, test, fuzz,
# and the 32-bit stage's wine32 or linux32) that are not installed yet. A package of another
# architecture (wine32:i386) adds that architecture first.
#   bash scripts/install-deps.sh run [test] [fuzz] [wine32] [linux32]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -gt 0 ] || { echo "usage: install-deps.sh LIST..." >&2; exit 2; }
missing=()
for list in "$@"; do
  while read -r package; do
    [[ -z "$package" || "$package" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done <"$here/packages-$list.txt"
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  for package in "${missing[@]}"; do
    architecture=${package#*:}
    if [ "$architecture" != "$package" ] &&
      ! dpkg --print-foreign-architectures | grep -qx "$architecture"; then
      $sudo dpkg --add-architecture "$architecture"
    fi
  done
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
