"""Compares two `lnhost xml dump` outputs: the same documents but for the text column subtree
("追加テキストデータ") of the document element. Exit 0 when they agree, 1 otherwise.

usage: same_boring_but_column.py [--launcher WORD]... LNHOST FIRST SECOND
(--launcher: a word put before LNHOST, such as the emulator of a cross build)"""
import json
import subprocess
import sys


def dump(lnhost, path):
    out = subprocess.run([*lnhost, "xml", "dump", path], check=True, capture_output=True).stdout
    nodes = json.loads(out)["nodes"]
    for node in nodes:
        if node["type"] == 0:
            node["children"] = [c for c in node["children"] if c["name"] != "追加テキストデータ"]
            break
    return nodes


def main():
    arguments = sys.argv[1:]
    launcher = []
    while arguments[:1] == ["--launcher"]:
        launcher.append(arguments[1])
        arguments = arguments[2:]
    lnhost, first, second = launcher + arguments[:1], arguments[1], arguments[2]
    if dump(lnhost, first) != dump(lnhost, second):
        print("the documents differ outside the text column")
        return 1
    print("the same outside the text column")
    return 0


sys.exit(main())
