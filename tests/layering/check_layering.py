#!/usr/bin/env python3
"""Checks a source tree against the level table beside this script: every #include "folder/..."
and every dependency between the targets its CMake files declare may point to its own level or
to a lower level its entry lists, and folders marked apart never reach one another. A target takes the highest level of its
sources. Prints each fault as file:line and exits with 1 when there is one."""
import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+/[^"]*)"')
SKIPPED = {"build"}


def read_levels(path):
    """(path, level, apart, the lower levels it may use) of each entry."""
    table = []
    for line in path.read_text(encoding="utf-8").splitlines():
        fields = line.split("#", 1)[0].split()
        if not fields:
            continue
        apart = fields[2:3] == ["apart"]
        uses = frozenset(int(level) for level in fields[2 + apart:] if level != "-")
        table.append((fields[0], int(fields[1]), apart, uses))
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


def reaches(here, there):
    """Why a file or target at `here` may not use one at `there`, or None when it may."""
    if there is None:
        return "which has no level"
    if there[1] > here[1]:
        return f"({there[0]}, level {there[1]:g}) above it"
    if there[1] < here[1] and there[1] not in here[3]:
        return f"({there[0]}, level {there[1]:g}) which its level may never use"
    if there[1] == here[1] and there[0] != here[0] and (here[2] or there[2]):
        return f"({there[0]}) beside it, and the two stay apart"
    return None


def check_includes(root, table, levels_name):
    faults = files = includes = 0
    for name, path in sources(root):
        files += 1
        here = entry_of(name, table)
        if here is None:
            print(f"{name}: no level in {levels_name}")
            faults += 1
            continue
        lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if match is None:
                continue
            includes += 1
            target = match.group(1)
            problem = reaches(here, entry_of(target, table))
            if problem is not None:
                print(f"{name}:{number}: {here[0]} (level {here[1]:g}) includes {target} {problem}")
                faults += 1
    return files, includes, faults


# The CMake calls that declare a target with its sources, and those that add dependencies.
DECLARING = {"lithonote_subsystem", "lithonote_addon", "lithonote_test", "add_library",
             "add_executable"}
KEYWORDS = {"SOURCES", "DEPENDS", "EXPORTS", "IDENTIFIER", "CODE", "WINDOW", "STATIC", "SHARED",
            "INTERFACE", "PUBLIC", "PRIVATE", "OBJECT", "EXCLUDE_FROM_ALL"}
CALL = re.compile(r"([A-Za-z_]\w*)\s*\(")


def without_comments(text):
    """The CMake text with each comment blanked, quoted "#"s kept, lines where they were."""
    kept, quoted, index = [], False, 0
    while index < len(text):
        char = text[index]
        if char == '"' and (index == 0 or text[index - 1] != "\\"):
            quoted = not quoted
        elif char == "#" and not quoted:
            end = text.find("\n", index)
            index = len(text) if end < 0 else end
            continue
        kept.append(char)
        index += 1
    return "".join(kept)


def cmake_calls(text):
    """(name, arguments, line) of each call of a CMake file."""
    text = without_comments(text)
    position = 0
    while (match := CALL.search(text, position)) is not None:
        depth, index = 1, match.end()
        while index < len(text) and depth:
            depth += {"(": 1, ")": -1}.get(text[index], 0)
            index += 1
        line = text.count("\n", 0, match.start()) + 1
        yield match.group(1), text[match.end():index - 1].split(), line
        position = index


def check_targets(root, table):
    """Every dependency edge between the targets of the tree's CMake files, against the levels."""
    targets, edges = {}, []
    for path in sorted(root.rglob("CMakeLists.txt")):
        relative = path.relative_to(root)
        if relative.parts[0] in SKIPPED or relative.parts[0].startswith("."):
            continue
        folder = relative.parent.as_posix()
        folder = "" if folder == "." else folder + "/"
        for call, arguments, line in cmake_calls(path.read_text(encoding="utf-8")):
            if not arguments:
                continue
            name, rest = arguments[0], arguments[1:]
            if call in DECLARING:
                keyword = "SOURCES" if call.startswith("lithonote_") else "SOURCES_OR_DEPENDS"
                files = targets.setdefault(name, (f"{relative.as_posix()}:{line}", folder, []))[2]
                for argument in rest:
                    if argument in KEYWORDS:
                        keyword = argument
                    elif keyword in ("SOURCES", "SOURCES_OR_DEPENDS") and argument.endswith((".cpp", ".h")):
                        argument = argument.replace("${PROJECT_SOURCE_DIR}/", "/")
                        argument = argument.replace("${side}", "posix")
                        if "${" not in argument:
                            files.append(argument[1:] if argument.startswith("/") else folder + argument)
                    elif keyword == "DEPENDS":
                        edges.append((name, argument, relative.as_posix(), line))
            elif call == "target_link_libraries":
                edges.extend((name, argument, relative.as_posix(), line) for argument in rest
                             if argument not in KEYWORDS)

    def level(target):
        where, folder, files = targets[target]
        entries = [entry_of(file, table) for file in files or [folder]]
        entries = [entry for entry in entries if entry is not None]
        return max(entries, key=lambda entry: entry[1], default=None)

    faults = 0
    for name, dependency, where, line in edges:
        if name not in targets or dependency not in targets:
            continue
        here, there = level(name), level(dependency)
        if here is None:
            continue
        problem = reaches(here, there)
        if problem is not None:
            print(f"{where}:{line}: {name} ({here[0]}, level {here[1]:g}) depends on {dependency} {problem}")
            faults += 1
    return len(targets), len(edges), faults


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("root", type=pathlib.Path)
    parser.add_argument("--levels", type=pathlib.Path,
                        default=pathlib.Path(__file__).with_name("levels.txt"))
    args = parser.parse_args()
    table = read_levels(args.levels)
    files, includes, include_faults = check_includes(args.root, table, args.levels.name)
    targets, edges, target_faults = check_targets(args.root, table)
    faults = include_faults + target_faults
    print(f"{files} files, {includes} includes; {targets} targets, {edges} dependencies; "
          f"faults: {faults}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
