#!/usr/bin/env python3
"""Checks that a log lnhost render drew shows a boring file's core values and velocities at
their depths.

    check_log_core.py BORING.xml LOG.pdf TRACE [--tolerance MM] [--expect-missing]

Read from the XML on its own: in a file drawn in the rock form (柱状図様式 2, 21, 3…) each
stretch's コア採取率, 最大コア長 and RQD; in any file each step's velocity of the P and S waves
(P波試験, S波試験). Each value must be a word of the PDF (pdftotext -bbox) in its column, within
its stretch on a page that shows it: the trace (lnhost render --trace) gives each page's depths,
body and columns by caption, Vp's values left of the word Vs in the PS column's heading, Vs's
right of it. A value may sit up to --tolerance millimetres of paper (8 by default) outside its
stretch: values of thin stretches move aside on leaders. --expect-missing turns the check
round: it passes only when a value is missing, which shows the check can fail.
"""
import argparse
import collections
import json
import re
import sys

sys.path.insert(0, __import__("os").path.dirname(__file__))
from check_log_pdf import read_boring  # noqa: E402
from check_log_values import number, pdf_pages, report, stretches  # noqa: E402

UNITS_PER_POINT = 2540 / 72  # 1/100 mm
METRE = 100000  # the trace's depths are metres * 10^5

BARS = (("コア採取率(%)", "コア採取率", ["コア採取率_採取率"]),
        ("最大コア長(cm)", "最大コア長", ["最大コア長_コア長"]),
        ("RQD(%)", "RQD", ["RQD_RQD"]))


def rock_form(root):
    code = next(root.iter("柱状図様式"), None)
    text = (code.text or "").strip() if code is not None else ""
    return text[:1] in ("2", "3")


def velocities(root, element):
    steps = []
    for node in root.iter(element):
        top = number(node.findtext(element + "_上端深度"))
        bottom = number(node.findtext(element + "_下端深度"))
        speed = (node.findtext(element + "_速度") or "").strip()
        if top is not None and bottom is not None and speed.isdigit():
            steps.append((top, bottom, str(int(speed))))
    return steps


def read_pages(trace):
    pages = {}
    with open(trace, encoding="utf-8") as lines:
        for line in lines:
            mark = json.loads(line)
            if "page" in mark and "depths" in mark:
                pages[mark["page"]] = mark
    return [pages[number_] for number_ in sorted(pages)]


def column_words(page, words, caption):
    """The words in the body of the column of that caption (spaces and breaks aside), each with
    its depth in metres."""
    found = [c for c in page["columns"] if re.sub(r"\s", "", c["caption"]) == caption]
    (top, bottom), (body_top, body_bottom) = page["depths"], page["body"]
    if not found or bottom <= top:
        return []
    left, right = found[0]["x"], found[0]["x"] + found[0]["width"]
    per_unit = (bottom - top) / (body_bottom - body_top)
    inside = []
    for x1, y1, x2, y2, word in words:
        x1, x2 = x1 * UNITS_PER_POINT, x2 * UNITS_PER_POINT
        y = (y1 + y2) / 2 * UNITS_PER_POINT
        if left <= x1 and x2 <= right and body_top <= y <= body_bottom:
            inside.append(((x1 + x2) / 2, (top + (y - body_top) * per_unit) / METRE, word))
    return inside


def heading_x(words, name, page):
    """The left of the word in the heading (above the body), in 1/100 mm."""
    body_top = page["body"][0]
    for x1, y1, x2, y2, word in words:
        if word == name and y2 * UNITS_PER_POINT <= body_top:
            return x1 * UNITS_PER_POINT
    return None


def missing(values, placed, slack):
    """The values (top, bottom, text) no placed word (depth, text) shows within its stretch."""
    return [(top, bottom, text) for top, bottom, text in values
            if not any(word == text and top - slack <= at <= bottom + slack
                       for at, word in placed)]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("boring")
    parser.add_argument("pdf")
    parser.add_argument("trace")
    parser.add_argument("--tolerance", type=float, default=8.0)
    parser.add_argument("--expect-missing", action="store_true")
    args = parser.parse_args()
    root = read_boring(args.boring)
    pages = read_pages(args.trace)
    words = pdf_pages(args.pdf)
    placed = collections.defaultdict(list)
    slack = 0.0
    for page, page_words in zip(pages, words):
        (top, bottom), (body_top, body_bottom) = page["depths"], page["body"]
        if bottom > top:
            slack = max(slack, args.tolerance * 100 * (bottom - top) / (body_bottom - body_top)
                        / METRE)
        for caption, element, _ in BARS:
            placed[element] += [(at, word)
                                for _, at, word in column_words(page, page_words, caption)]
        vs = heading_x(page_words, "Vs", page)
        for x, at, word in column_words(page, page_words, "PS検層(m/s)"):
            placed["Vp" if vs is not None and x < vs else "Vs"].append((at, word))

    checked = collections.Counter()
    faults = []
    expected = [("Vp", velocities(root, "P波試験")), ("Vs", velocities(root, "S波試験"))]
    if rock_form(root):
        expected += [(element, [s for s in stretches(root, element, tags) if number(s[2]) is not None])
                     for _, element, tags in BARS]
    for name, values in expected:
        checked[name] += len(values)
        for top, bottom, text in missing(values, placed[name], slack):
            faults.append("no %s %s between %.2f and %.2f m" % (name, text, top, bottom))
    return report(len(pages), checked, faults, args.expect_missing)


if __name__ == "__main__":
    sys.exit(main())
