#!/usr/bin/env python3
"""Checks a log PDF that lnhost render drew from a boring file against the file itself.

    check_log_pdf.py BORING.xml LOG.pdf LEAST_METRES_PER_PAGE TRACE

Read independently of lnhost from the XML: each soil layer's name must be on every page its
depths reach (a name too wide for its column on lines under each other, centred alike), each
observation note's first words on the page of its top or a later one, each standard penetration
test's totals (blows/penetration in cm) under the N column's 打撃回数/貫入量 on the page of its
depth; on a page, names, notes and totals come in depth order from the top down. Each groundwater level's depth
is in the water column of the page of its depth, in depth order; one above the ground (a
negative depth) on the first page, with the word 地表上; the files' "not measured" (nines
filling the metres, as -99.99) and nothing else has no label. The PDF's words and their places
come from pdftotext -bbox; where the water column stands and the depths each page shows, from
the trace lnhost render --trace wrote (its pages' "columns" and "depths"): every page but the
last must show at least LEAST_METRES_PER_PAGE, each starting where the one before ended.
"""
import json
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

POINTS_PER_UNIT = 72 / 2540  # a unit of the trace is 1/100 mm


def read_boring(path):
    raw = open(path, "rb").read()
    try:
        text = raw.decode("utf-8-sig")
    except UnicodeDecodeError:
        text = raw.decode("cp932")
    text = re.sub(r"<\?xml[^>]*\?>", "", text, count=1)
    text = re.sub(r"<!DOCTYPE[^>]*>", "", text, count=1)
    return ET.fromstring(text)


def depth(text):
    return round(float(text) * 100) if text and text.strip() else None  # cm


def layers_of(root):
    core = root.find("コア情報")
    layers, top = [], 0
    for node in core if core is not None else []:
        prefix = node.tag
        if prefix not in ("岩石土区分", "工学的地質区分名現場土質名", "土質岩種区分"):
            continue
        bottom = depth(node.findtext(prefix + "_下端深度"))
        name = ""
        for tag in ("_岩石土名", "_" + prefix, "_土質岩種区分1"):
            name = (node.findtext(prefix + tag) or "").strip()
            if name:
                break
        if bottom is not None:
            layers.append((top, bottom, name))
            top = max(top, bottom)
    return layers


def notes_of(root):
    notes = []
    for node in root.iter("観察記事"):
        top = depth(node.findtext("観察記事_上端深度"))
        text = (node.findtext("観察記事_記事") or "").replace("\\n", "\n").strip()
        first = text.split("\n")[0].replace(" ", "").replace("\u3000", "")
        if top is not None and first:
            notes.append((top, first[:3]))
    return sorted(notes, key=lambda note: note[0])


def tests_of(root):
    millimetres = root.get("DTD_version") == "4.00"
    tests = []
    for node in root.iter("標準貫入試験"):
        at = depth(node.findtext("標準貫入試験_開始深度"))
        blows = (node.findtext("標準貫入試験_合計打撃回数") or "").strip()
        penetration = (node.findtext("標準貫入試験_合計貫入量") or "").strip()
        if at is None or not blows.isdigit() or not penetration.isdigit():
            continue
        cm = (int(penetration) + 5) // 10 if millimetres else int(penetration)
        label = "%d/%d" % (int(blows), cm)
        tests.append((at, label))
    return sorted(tests, key=lambda test: test[0])


def levels_of(root):
    levels = []
    for node in root.iter("孔内水位"):
        text = (node.findtext("孔内水位_孔内水位") or "").strip()
        if not text or re.match(r"^[-+]?99+(\.(9+|0+))?$", text):
            continue
        levels.append((max(depth(text), 0), "%.2f" % float(text)))
    return sorted(levels)


def pdf_words(pdf):
    """Each page's words as (xMin, yMin, xMax, yMax, word), in points."""
    html = subprocess.run(["pdftotext", "-bbox", pdf, "-"], check=True,
                          capture_output=True, text=True).stdout
    pages = []
    for page in re.findall(r"<page[^>]*>(.*?)</page>", html, re.S):
        words = []
        for x1, y1, x2, y2, word in re.findall(
                r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">'
                r'([^<]*)</word>', page):
            words.append((float(x1), float(y1), float(x2), float(y2), word.replace("&amp;", "&")))
        pages.append(words)
    return pages


def water_band(trace):
    """The water column's left and right and the body's top in points, from the trace's first
    page: the header block above the body may hold numbers of its own (孔口標高)."""
    with open(trace, encoding="utf-8") as lines:
        for line in lines:
            page = json.loads(line)
            if "columns" in page:
                for column in page["columns"]:
                    if column["caption"].startswith("孔内水位"):
                        left = column["x"] * POINTS_PER_UNIT
                        return (left, left + column["width"] * POINTS_PER_UNIT,
                                page["body"][0] * POINTS_PER_UNIT)
                return None
    return None


def page_depths(trace):
    """The depths (cm) each page of the trace shows, top and bottom."""
    ranges = []
    with open(trace, encoding="utf-8") as lines:
        for line in lines:
            page = json.loads(line)
            if "depths" in page:
                ranges.append(tuple(round(depth / 1000) for depth in page["depths"]))
    return ranges


def name_places(words, name):
    """The heights where the name starts: a word that is the name, or the first of words under
    each other, centred alike, that make it up."""
    places = []
    for x1, y1, x2, y2, word in words:
        if not word or not name.startswith(word):
            continue
        made, bottom, centre = word, y2, (x1 + x2) / 2
        while made != name:
            below = [w for w in words if abs((w[0] + w[2]) / 2 - centre) < 2 and
                     0 <= w[1] - bottom < (y2 - y1) / 2 and name.startswith(made + w[4])]
            if not below:
                break
            made, bottom = made + below[0][4], below[0][3]
        if made == name:
            places.append(y1)
    return sorted(places)


def main():
    boring, pdf, metres, trace = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    root = read_boring(boring)
    boxes = pdf_words(pdf)
    pages = [[(x, y, word) for x, y, _, _, word in words] for words in boxes]
    shown = page_depths(trace)
    faults = []
    if len(shown) != len(pages):
        faults.append("the trace has %d pages, the PDF %d" % (len(shown), len(pages)))
    for page, (top, bottom) in enumerate(shown):
        if page + 1 < len(shown) and bottom - top < metres * 100:
            faults.append("page %d shows %.2f m, less than %d" % (page + 1, (bottom - top) / 100,
                                                                   metres))
        if page > 0 and top != shown[page - 1][1]:
            faults.append("page %d starts at %.2f m, not where page %d ended"
                          % (page + 1, top / 100, page))

    def on_page(page, at):
        return page < len(shown) and shown[page][0] <= at < shown[page][1]

    def page_of(at):
        return next((page for page, (top, bottom) in enumerate(shown) if at < bottom),
                    max(len(shown) - 1, 0))

    for page, words in enumerate(pages):
        top, bottom = shown[page] if page < len(shown) else (0, 0)
        found = []
        for layer_top, layer_bottom, name in layers_of(root):
            if not name or layer_bottom <= top or layer_top >= bottom:
                continue
            # Layers of the same name: each takes the first place under the one above it.
            hits = name_places(boxes[page], name)
            after = [y for y in hits if not found or y > found[-1][0]]
            if not hits:
                faults.append("page %d: no soil name %s" % (page + 1, name))
            elif not after:
                faults.append("page %d: soil name %s is not under %s"
                              % (page + 1, name, found[-1][1]))
            else:
                found.append((after[0], name))

    # The totals' sub-column: its heading "/貫入量" and the labels centred under it.
    column = [((x1 + x2) / 2, y1) for x1, y1, x2, _, word in boxes[0] if word == "/貫入量"] \
        if boxes else []
    expected_tests = tests_of(root)
    if expected_tests and not column:
        faults.append("no N column")
    for page, words in enumerate(boxes):
        if not column:
            break
        centre, header = column[0]
        labels = sorted((y1, word) for x1, y1, x2, _, word in words
                        if abs((x1 + x2) / 2 - centre) < 4 and y1 > header + 2 and
                        re.match(r"^\d+/\d+$", word))
        wanted = [label for at, label in expected_tests
                  if on_page(page, at)]
        if [word for _, word in labels] != wanted:
            faults.append("page %d: N labels %s, the file says %s"
                          % (page + 1, [word for _, word in labels], wanted))

    last = (0, -1.0)
    for top, start in notes_of(root):
        first_page = min(page_of(top), len(pages) - 1)
        place = None
        for page in range(first_page, len(pages)):
            hits = sorted(y for x, y, word in pages[page] if word.startswith(start))
            if hits:
                place = (page, hits[0])
                later = [y for y in hits if (page, y) > last]
                if later:
                    place = (page, later[0])
                break
        if place is None:
            faults.append("no note starting %s from page %d" % (start, first_page + 1))
        elif place < last:
            faults.append("note %s at %s comes before the note above it at %s"
                          % (start, place, last))
        else:
            last = place

    expected_levels = levels_of(root)
    band = water_band(trace)
    if expected_levels and band is None:
        faults.append("no water column")
    for page, words in enumerate(boxes):
        inside = [(y1, word) for x1, y1, x2, y2, word in words
                  if band and band[0] <= x1 and x2 <= band[1] and y1 >= band[2]]
        marks = [word for _, word in sorted(inside) if re.match(r"^-?\d+\.\d\d$", word)]
        wanted = [mark for at, mark in expected_levels if on_page(page, at)]
        if marks != wanted:
            faults.append("page %d: groundwater levels %s, the file says %s"
                          % (page + 1, marks, wanted))
        above = [mark for mark in wanted if mark.startswith("-")]
        if above and len([word for _, word in inside if word == "地表上"]) != len(above):
            faults.append("page %d: the levels above the ground %s are not said so"
                          % (page + 1, above))

    for fault in faults:
        print(fault)
    counts = (len(pages), len(layers_of(root)), len(notes_of(root)), len(expected_tests),
              len(expected_levels))
    print("%d pages; %d layers, %d notes, %d tests, %d levels checked; %d faults"
          % (counts + (len(faults),)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
