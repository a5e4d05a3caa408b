#!/usr/bin/env bash
# Finds out whether this machine runs 32-bit x86 programs, by running one: a 96-byte i386 ELF
# that only calls exit(42) through int 0x80, written here, so that no 32-bit compiler or
# library is needed. Some kernels run such programs, others refuse them ("Exec format error").
#   scripts/runs-32-bit.sh [LAUNCHER...]   e.g. qemu-i386: run it through the launcher instead
# Exits 0 when the program ran and said 42; otherwise prints why on stderr and exits 1.
set -uo pipefail
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
python3 - "$dir/exit42" <<'EOF' || exit 1
import struct, sys
base = 0x08048000
# mov eax, 1 (exit); mov ebx, 42; int 0x80
code = bytes([0xB8, 1, 0, 0, 0, 0xBB, 42, 0, 0, 0, 0xCD, 0x80])
size = 52 + 32 + len(code)
# ELF header: 32-bit, little endian, an executable for the 386, entry just past the headers.
header = b"\x7fELF" + bytes([1, 1, 1, 0]) + bytes(8) + struct.pack(
    "<HHIIIIIHHHHHH", 2, 3, 1, base + 84, 52, 0, 0, 52, 32, 1, 0, 0, 0)
# One loadable, readable and executable segment: the whole file.
segment = struct.pack("<IIIIIIII", 1, 0, base, base, size, size, 5, 0x1000)
with open(sys.argv[1], "wb") as out:
    out.write(header + segment + code)
EOF
chmod +x "$dir/exit42"
output=$("$@" "$dir/exit42" 2>&1)
status=$?
if [ $status -eq 42 ]; then
  exit 0
fi
echo "a 32-bit program did not run${1:+ under $*}: exit $status${output:+: $output}" >&2
exit 1
