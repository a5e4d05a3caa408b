#!/usr/bin/env python3
"""Checks every #include "folder/..." of a source tree against the level table beside this
script: an include may point to its own level or lower, and folders marked apart never include
one another. Prints each fault as file:line and exits with 1 when there is one."""
import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+/[^"]*)"')
SKIPPED = {"build"}


def read_levels(path):
    table = []
    for line in path.read_text(encoding="utf-8").splitlines():
        fields = line.split("#", 1)[0].split()
        if fields:
            table.append((fields[0], float(fields[1]), fields[2:] == ["apart"]))
    # Longest entry first, so the first match is the most specific.
    return sorted(table, key=lambda entry: len(entry[0]), reverse=True)


def entry_of(path, table):
    return next((entry for entry in table if path.startswith(entry[0])), None)


def sources(root):
    for path in sorted(root.rglob("*")):
        relative = path.relative_to(root)
        top = relative.parts[0]
        if top in SKIPPED or top.startswith(".") or path.suffix not in (".h", ".cpp"):
            continue
        yield relative.as_posix(), path


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("root", type=pathlib.Path)
    parser.add_argument("--levels", type=pathlib.Path,
                        default=pathlib.Path(__file__).with_name("levels.txt"))
    args = parser.parse_args()
    table = read_levels(args.levels)
    faults = files = includes = 0
    for name, path in sources(args.root):
        files += 1
        here = entry_of(name, table)
        if here is None:
            print(f"{name}: no level in {args.levels.name}")
            faults += 1
            continue
        lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if match is None:
                continue
            includes += 1
            target = match.group(1)
            there = entry_of(target, table)
            if there is None:
                problem = "which has no level"
            elif there[1] > here[1]:
                problem = f"({there[0]}, level {there[1]:g}) above it"
            elif there[1] == here[1] and there[0] != here[0] and (here[2] or there[2]):
                problem = f"({there[0]}) beside it, and the two stay apart"
            else:
                continue
            print(f"{name}:{number}: {here[0]} (level {here[1]:g}) includes {target} {problem}")
            faults += 1
    print(f"{files} files, {includes} includes; faults: {faults}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
