#!/usr/bin/env python3
"""Checks the layout of a log lnhost render drew: on every page, no two texts overlap and no
text crosses a line.

    check_log_layout.py TRACE [PDF]

TRACE is the file `lnhost render --trace` wrote: for each page a line
{"page": N, "size": [w, h], ...} and then the host's own marks on it, in 1/100 mm:
{"page": N, "host": "text", "box": [x1, y1, x2, y2], "text": ...} (the box the text's line takes,
as lnhost measured it), "line" and "frame" with "at": [x1, y1, x2, y2], "fill" (a hatched
rectangle) with "at", "dot" with "at": [x, y]. A fault is a text whose box overlaps another's, is
crossed by a line or a frame's side, overlaps a fill or a dot, leaves its page, or is set under
7 pt (its "points"), too small to read on a printed log. Boxes that only touch are apart.

With PDF, the words pdftotext -bbox reads from each page (the viewer's texts among them, as the
PDF draws them) must not overlap either, by more than a hair (0.2 pt).

Prints each fault on its own line and a last line
"N pages; T texts, L lines, W words checked; F faults"; exit 1 when there are faults."""
import json
import re
import subprocess
import sys
from collections import defaultdict

DOT_RADIUS = 60
LEAST_POINTS = 7
WORD_TOLERANCE = 0.2  # pt


def read_trace(path):
    pages = defaultdict(lambda: {"size": None, "texts": [], "lines": [], "areas": []})
    with open(path, encoding="utf-8") as trace:
        for text in trace:
            mark = json.loads(text)
            if "page" not in mark:
                continue
            page = pages[mark["page"]]
            kind = mark.get("host")
            if kind is None:
                page["size"] = mark["size"]
            elif kind == "text":
                page["texts"].append((tuple(mark["box"]), mark["text"], mark["points"]))
            elif kind == "line":
                page["lines"].append(tuple(mark["at"]))
            elif kind == "frame":
                x1, y1, x2, y2 = mark["at"]
                page["lines"] += [(x1, y1, x2, y1), (x2, y1, x2, y2), (x2, y2, x1, y2),
                                  (x1, y2, x1, y1)]
            elif kind == "fill":
                page["areas"].append((tuple(mark["at"]), "a fill"))
            elif kind == "dot":
                x, y = mark["at"]
                page["areas"].append(((x - DOT_RADIUS, y - DOT_RADIUS, x + DOT_RADIUS,
                                       y + DOT_RADIUS), "a dot"))
    return pages


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def crosses(line, box):
    """Whether the segment passes through the box's inside (not only along its edge)."""
    x1, y1, x2, y2 = line
    low, high = 0.0, 1.0
    dx, dy = x2 - x1, y2 - y1
    for p, q in ((-dx, x1 - box[0]), (dx, box[2] - x1), (-dy, y1 - box[1]), (dy, box[3] - y1)):
        if p == 0:
            if q <= 0:
                return False
            continue
        t = q / p
        if p < 0:
            low = max(low, t)
        else:
            high = min(high, t)
        if low >= high:
            return False
    # Inside for a stretch, not merely touching a corner or running along a side.
    mid = (low + high) / 2
    x, y = x1 + dx * mid, y1 + dy * mid
    return box[0] < x < box[2] and box[1] < y < box[3]


def page_faults(number, page):
    faults = []
    texts = sorted(page["texts"])
    for i, (box, text, points) in enumerate(texts):
        for other, other_text, _ in texts[i + 1:]:
            if other[0] >= box[2]:
                break
            if overlap(box, other):
                faults.append(f"page {number}: {text!r} {list(box)} overlaps {other_text!r} "
                              f"{list(other)}")
        for line in page["lines"]:
            if crosses(line, box):
                faults.append(f"page {number}: {text!r} {list(box)} is crossed by the line "
                              f"{list(line)}")
        for area, what in page["areas"]:
            if overlap(box, area):
                faults.append(f"page {number}: {text!r} {list(box)} overlaps {what} {list(area)}")
        size = page["size"]
        if size and (box[0] < 0 or box[1] < 0 or box[2] > size[0] or box[3] > size[1]):
            faults.append(f"page {number}: {text!r} {list(box)} leaves the page")
        if points < LEAST_POINTS:
            faults.append(f"page {number}: {text!r} {list(box)} is set in {points} pt, under "
                          f"{LEAST_POINTS}")
    return faults


def pdf_words(pdf):
    html = subprocess.run(["pdftotext", "-bbox", pdf, "-"], check=True, capture_output=True,
                          text=True).stdout
    pages = []
    for page in re.findall(r"<page[^>]*>(.*?)</page>", html, re.S):
        pages.append([(tuple(float(v) for v in box), word) for *box, word in re.findall(
            r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>',
            page)])
    return pages


def word_faults(pages):
    faults = []
    for number, words in enumerate(pages, 1):
        words = sorted(words)
        for i, (box, word) in enumerate(words):
            for other, other_word in words[i + 1:]:
                if other[0] >= box[2] - WORD_TOLERANCE:
                    break
                if (min(box[2], other[2]) - max(box[0], other[0]) > WORD_TOLERANCE and
                        min(box[3], other[3]) - max(box[1], other[1]) > WORD_TOLERANCE):
                    faults.append(f"page {number} of the PDF: {word!r} {list(box)} overlaps "
                                  f"{other_word!r} {list(other)}")
    return faults


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__)
        return 2
    pages = read_trace(sys.argv[1])
    faults = []
    for number in sorted(pages):
        faults += page_faults(number, pages[number])
    words = pdf_words(sys.argv[2]) if len(sys.argv) == 3 else []
    faults += word_faults(words)
    for fault in faults:
        print(fault)
    texts = sum(len(page["texts"]) for page in pages.values())
    lines = sum(len(page["lines"]) for page in pages.values())
    print(f"{len(pages)} pages; {texts} texts, {lines} lines, {sum(map(len, words))} words "
          f"checked; {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
