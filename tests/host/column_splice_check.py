"""Edits boring files with `lnhost edit` and a script, then checks each one: the column reads
back as edited, and with the column's bytes taken out (its whole lines where it has lines of
its own) the file equals the original byte for byte.

usage: column_splice_check.py LNHOST SCRIPT HEADER DEPTH SYMBOL FILE|FOLDER...
LNHOST_LAUNCHER in the environment: the program lnhost runs under (wine64 for the Windows
build). Exit 0 when every file passes; the failures are printed."""
import json
import pathlib
import re
import shutil
import sys
import tempfile

from lnhost_process import lnhost as run_lnhost

CODECS = {1: "utf-16-le", 2: "utf-16-be", 3: "utf-8", 5: "cp932"}


def without_column(data, codec):
    """The bytes less the first text column element, with its indent and line end when it
    stands on lines of its own; None when there is none."""
    start_tag = "<追加テキストデータ".encode(codec)
    end_tag = "</追加テキストデータ>".encode(codec)
    unit = 2 if codec.startswith("utf-16") else 1
    begin = data.find(start_tag)
    while begin >= 0 and begin % unit:
        begin = data.find(start_tag, begin + 1)
    if begin < 0:
        return None
    end = data.find(end_tag, begin) + len(end_tag)
    blank = [c.encode(codec) for c in " \t"]
    breaks = [c.encode(codec) for c in "\r\n"]
    line_start = begin
    while line_start >= unit and data[line_start - unit:line_start] in blank:
        line_start -= unit
    own_line = line_start == 0 or data[line_start - unit:line_start] in breaks
    if own_line:
        begin = line_start
        for mark in ("\r\n", "\n", "\r"):
            encoded = mark.encode(codec)
            if data[end:end + len(encoded)] == encoded:
                end += len(encoded)
                break
    return data[:begin] + data[end:]


def codec_of(lnhost, path):
    """The codec the host keeps the file in: the one detected, but UTF-8 for a file whose
    declaration says so and whose bytes are UTF-8 (detection takes an all-ASCII one for
    Shift_JIS, in which it reads the same)."""
    code = int(run_lnhost(lnhost, "xml", "detect", path, check=True).stdout)
    data = path.read_bytes()
    declaration = re.match(rb'<\?xml [^>]*encoding=["\']utf-?8["\']', data, re.IGNORECASE)
    if code == 5 and declaration:
        try:
            data.decode("utf-8")
            return "utf-8"
        except UnicodeDecodeError:
            pass
    return CODECS[code]


def check(lnhost, script, expected, original_path, folder):
    copy = folder / original_path.name
    shutil.copyfile(original_path, copy)
    # A file's own column may hold rows the editor does not keep as they stand: accepted here,
    # where only the bytes outside the column are checked.
    edited = run_lnhost(lnhost, "edit", copy, "--script", script, "--accept-column-changes")
    if edited.returncode != 0:
        return "lnhost edit failed: " + edited.stderr.strip()
    if edited.stderr:
        return "lnhost edit said: " + edited.stderr.strip()
    column = json.loads(run_lnhost(lnhost, "column", copy, check=True).stdout)
    header, depth, symbol = expected
    if column["header"] != header or [depth, symbol] not in [[r["depth"], r["text"]]
                                                            for r in column["rows"]]:
        return "the column does not read back as edited: " + json.dumps(column, ensure_ascii=False)
    codec = codec_of(lnhost, original_path)
    before = original_path.read_bytes()
    after = copy.read_bytes()
    rest = without_column(after, codec)
    kept = without_column(before, codec)
    if rest is None:
        return "no column in the saved file"
    if rest != (before if kept is None else kept):
        return "the bytes outside the column differ"
    return None


def main():
    lnhost, script, header, depth, symbol = sys.argv[1:6]
    files = []
    for name in sys.argv[6:]:
        path = pathlib.Path(name)
        files += sorted(path.glob("*.xml")) if path.is_dir() else [path]
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        for path in files:
            problem = check(lnhost, script, (header, depth, symbol), path, pathlib.Path(folder))
            if problem:
                failures += 1
                print(f"{path.name}: {problem}")
    print(f"{len(files) - failures} of {len(files)} files: the column as edited, "
          f"every other byte kept")
    return 1 if failures or not files else 0


sys.exit(main())
