#!/usr/bin/env python3
"""Checks that a log PDF lnhost render drew shows a boring file's values at their depths.

    check_log_values.py BORING.xml LOG.pdf [--tolerance MM] [--expect-missing]

Read from the XML independently of lnhost: the header fields (調査名, 事業工事名, 発注機関,
調査会社, ボーリング名) on every page; each layer's 標高 (孔口標高 less its bottom depth) at
its bottom and its 層厚 within it; each 色調 and each 相対密度・相対稠度 within its stretch (on
lines under each other where it wraps); and each 10 cm step of every standard penetration test
at the test's depth as the form writes it (its blows, blows/penetration in cm where it was not
10 cm, 自沈 where the rods sank without a blow). A page's
depths come from its own 標尺: the whole metres printed down its side, fitted to a line, so the
check does not know lnhost's layout. A text may sit up to --tolerance millimetres of paper (8
by default) outside its stretch: labels that would collide move aside on leaders.
--expect-missing turns the check round: it passes only when something is missing (a log drawn
without these columns), which shows the check can fail.
"""
import argparse
import collections
import re
import subprocess
import sys

sys.path.insert(0, __import__("os").path.dirname(__file__))
from check_log_pdf import name_places, read_boring  # noqa: E402

NINES = re.compile(r"^[-+]?99+(\.(9+|0+))?$")
WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">'
                  r'([^<]*)</word>')
POINT_MM = 25.4 / 72


def number(text):
    text = (text or "").strip()
    if not text or NINES.match(text):
        return None
    try:
        return float(text)
    except ValueError:
        return None


def text_of(node, tag):
    return re.sub(r"\s+", "", node.findtext(tag) or "") if node is not None else ""


def stretches(root, element, value_tags):
    """(top, bottom, text) of an element that gives bottom depths, each from the one above."""
    result, top = [], 0.0
    for node in root.iter(element):
        bottom = number(node.findtext(element + "_下端深度"))
        if bottom is None:
            continue
        text = next((text_of(node, tag) for tag in value_tags if text_of(node, tag)), "")
        if text and text not in ("-", "－"):
            result.append((top, bottom, text))
        top = max(top, bottom)
    return result


def header_values(root):
    values = []
    for tag in ("調査名", "事業工事名", "発注機関名称", "調査会社_名称", "ボーリング名"):
        node = next(root.iter(tag), None)
        text = text_of(node, ".") if node is not None else ""
        if text and text not in ("-", "－"):
            values.append((tag, text))
    return values


def layers(root):
    for element in ("岩石土区分", "工学的地質区分名現場土質名", "土質岩種区分"):
        found = stretches(root, element, [element + "_下端深度"])
        if found:
            return [(top, bottom) for top, bottom, _ in found]
    return []


def collar(root):
    node = next(root.iter("孔口標高"), None)
    return number(node.text) if node is not None else None


def step_text(blows, centimetres):
    """A 10 cm step as the log form writes it: its blows; blows/penetration where it went in more
    or less than 10 cm; 自沈 where the rods sank without a blow."""
    if blows == 0:
        return "自沈"
    return str(blows) if centimetres == 10 else "%d/%d" % (blows, centimetres)


def blow_steps(root):
    """(depth, text) of each 10 cm step; 4.00 writes its steps per 100 mm, in millimetres. A step
    of no blow and no penetration was not driven."""
    millimetres = root.get("DTD_version") == "4.00"
    steps = []
    for node in root.iter("標準貫入試験"):
        at = number(node.findtext("標準貫入試験_開始深度"))
        if at is None:
            continue
        for first, second in (("0", "10"), ("10", "20"), ("20", "30"),
                              ("0", "100"), ("100", "200"), ("200", "300")):
            name = "標準貫入試験_%s_%s" % (first, second)
            blows = (node.findtext(name + "打撃回数") or "").strip()
            penetration = (node.findtext(name + "貫入量") or "").strip()
            if not blows.isdigit() or NINES.match(blows):
                continue
            if not penetration.isdigit() or NINES.match(penetration):
                steps.append((at, "%d/?" % int(blows)))  # no form writes it so: a fault
                continue
            cm = (int(penetration) + 5) // 10 if millimetres else int(penetration)
            if int(blows) > 0 or cm > 0:
                steps.append((at, step_text(int(blows), cm)))
    return steps


def pdf_pages(pdf):
    html = subprocess.run(["pdftotext", "-bbox", pdf, "-"], check=True,
                          capture_output=True, text=True).stdout
    pages = []
    for page in re.findall(r"<page[^>]*>(.*?)</page>", html, re.S):
        words = [(float(x1), float(y1), float(x2), float(y2),
                  word.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">"))
                 for x1, y1, x2, y2, word in WORD.findall(page)]
        pages.append(words)
    return pages


def depth_scale(words):
    """(metres per point, metre at y=0) fitted to the page's 標尺 labels, or None."""
    columns = collections.defaultdict(list)
    for x1, y1, x2, y2, word in words:
        if word.isdigit():
            columns[round(x2)].append((int(word), (y1 + y2) / 2))
    best = None
    for labels in columns.values():
        labels.sort(key=lambda label: label[1])
        values = [value for value, _ in labels]
        if len(labels) < 2 or values != sorted(set(values)):
            continue
        if best is None or len(labels) > len(best):
            best = labels
    if best is None:
        return None
    count = len(best)
    mean_v = sum(v for v, _ in best) / count
    mean_y = sum(y for _, y in best) / count
    spread = sum((y - mean_y) ** 2 for _, y in best)
    slope = sum((v - mean_v) * (y - mean_y) for v, y in best) / spread
    return slope, mean_v - slope * mean_y


def found_at(pages, scales, wanted, top, bottom, slack, exact=True):
    """Whether a word that is the text (or, not exact, the text wrapped on lines under each
    other, centred alike) starts between the depths."""
    for words, scale in zip(pages, scales):
        if scale is None:
            continue
        slope, offset = scale
        height = max((y2 - y1 for _, y1, _, y2, _ in words), default=0)
        if exact:
            places = [(y1 + y2) / 2 for _, y1, _, y2, word in words if word == wanted]
        else:
            places = [y + height / 2 for y in name_places(words, wanted)]
        for y in places:
            if top - slack <= offset + slope * y <= bottom + slack:
                return True
    return False


def page_text(words):
    """The page's words line by line, left to right: pdftotext gives them in the order drawn."""
    return "".join(word for *_, word in sorted(words, key=lambda w: (round(w[1]), w[0])))


def report(pages, checked, faults, expect_missing):
    """Prints the faults and the counts; the exit code, turned round with --expect-missing."""
    for fault in faults:
        print(fault)
    print("%d pages; %s; %d faults" % (pages, ", ".join(
        "%d %s" % (count, name) for name, count in sorted(checked.items())), len(faults)))
    if expect_missing:
        return 0 if faults else 1
    return 1 if faults else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("boring")
    parser.add_argument("pdf")
    parser.add_argument("--tolerance", type=float, default=8.0)
    parser.add_argument("--expect-missing", action="store_true")
    args = parser.parse_args()
    root = read_boring(args.boring)
    pages = pdf_pages(args.pdf)
    scales = [depth_scale(words) for words in pages]
    faults = []
    if not any(scales):
        faults.append("no page has a depth scale")
    metres_per_mm = max((abs(s[0]) / POINT_MM for s in scales if s), default=0.0)
    slack = args.tolerance * metres_per_mm

    for number_, words in enumerate(pages, 1):
        text = page_text(words)
        for tag, value in header_values(root):
            if value not in text:
                faults.append("page %d: no %s %s" % (number_, tag, value))

    elevation = collar(root)
    checked = collections.Counter()
    for top, bottom in layers(root):
        thickness = "%.2f" % (bottom - top)
        checked["層厚"] += 1
        if not found_at(pages, scales, thickness, top, bottom, slack):
            faults.append("no 層厚 %s between %.2f and %.2f m" % (thickness, top, bottom))
        if elevation is not None:
            height = "%.2f" % (elevation - bottom)
            checked["標高"] += 1
            if not found_at(pages, scales, height, bottom, bottom, slack):
                faults.append("no 標高 %s at %.2f m" % (height, bottom))
    for name, element, tags in (("色調", "色調", ["色調_色調名"]),
                                ("相対密度・相対稠度", "相対密度稠度",
                                 ["相対密度_状態", "相対稠度_状態"])):
        for top, bottom, text in stretches(root, element, tags):
            checked[name] += 1
            if not found_at(pages, scales, text, top, bottom, slack, exact=False):
                faults.append("no %s %s between %.2f and %.2f m" % (name, text, top, bottom))
    steps = blow_steps(root)
    if steps and not any(word == "10cm毎打撃回数" for words in pages for *_, word in words):
        faults.append("the log has no 10 cm steps' column for the file's %d steps" % len(steps))
    for at, blows in steps:
        checked["10 cm steps"] += 1
        if not found_at(pages, scales, blows, at, at + 0.3, slack):
            faults.append("no 10 cm step %s of the test at %.2f m" % (blows, at))

    return report(len(pages), checked, faults, args.expect_missing)


if __name__ == "__main__":
    sys.exit(main())
