#!/usr/bin/env python3
"""Prints the version resource of a Windows file (its VS_VERSIONINFO: the fixed file version
and the strings of each StringFileInfo table) and checks the strings given as KEY=VALUE.
Exits with 1 when the file has no version resource or a string differs."""
import struct
import sys

SIGNATURE = "VS_VERSION_INFO".encode("utf-16-le")


def align(offset):
    return (offset + 3) & ~3


def read_block(data, offset):
    """One version block: its key, its value (bytes) and its children, and where it ends."""
    length, value_length, value_type = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key_end = offset + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[offset + 6:key_end].decode("utf-16-le")
    value_start = align(key_end + 2)
    value_size = value_length * 2 if value_type == 1 else value_length
    value = data[value_start:value_start + value_size]
    children = []
    child = align(value_start + value_size)
    while child < end:
        block = read_block(data, child)
        children.append(block)
        child = align(block[3])
    return key, value, children, end


def version_strings(data):
    start = data.find(SIGNATURE)
    if start < 6:
        return None, {}
    key, value, children, _ = read_block(data, start - 6)
    fixed = struct.unpack_from("<13I", value) if len(value) >= 52 else None
    strings = {}
    for child_key, _, tables, _ in children:
        if child_key == "StringFileInfo":
            for _, _, entries, _ in tables:
                for name, text, _, _ in entries:
                    strings[name] = text.decode("utf-16-le").rstrip("\0")
    return fixed, strings


def main():
    path, expected = sys.argv[1], dict(arg.split("=", 1) for arg in sys.argv[2:])
    with open(path, "rb") as file:
        fixed, strings = version_strings(file.read())
    if fixed is None:
        print(f"{path}: no version resource")
        return 1
    ms, ls = fixed[2], fixed[3]
    print(f"file version {ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}")
    for name, text in strings.items():
        print(f"{name}: {text}")
    wrong = [name for name, text in expected.items() if strings.get(name) != text]
    for name in wrong:
        print(f"{name}: expected '{expected[name]}'")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
