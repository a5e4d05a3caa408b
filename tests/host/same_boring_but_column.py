"""Compares two `lnhost xml dump` outputs: the same documents but for the text column subtree
("追加テキストデータ") of the document element. Exit 0 when they agree, 1 otherwise.

usage: same_boring_but_column.py LNHOST FIRST SECOND
LNHOST_LAUNCHER in the environment: the program lnhost runs under (wine64 for the Windows
build)."""
import json
import sys

from lnhost_process import lnhost as run_lnhost


def dump(lnhost, path):
    out = run_lnhost(lnhost, "xml", "dump", path, check=True).stdout
    nodes = json.loads(out)["nodes"]
    for node in nodes:
        if node["type"] == 0:
            node["children"] = [c for c in node["children"] if c["name"] != "追加テキストデータ"]
            break
    return nodes


def main():
    lnhost, first, second = sys.argv[1:4]
    if dump(lnhost, first) != dump(lnhost, second):
        print("the documents differ outside the text column")
        return 1
    print("the same outside the text column")
    return 0


sys.exit(main())
