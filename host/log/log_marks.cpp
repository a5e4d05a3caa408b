// The page builder and the placement of labels on leaders that the columns share.
#include "host/log/log_marks.h"

#include <algorithm>
#include <numeric>

#include "interface/drawing.h"

namespace lithonote::host {

// Clamps [top, bottom) to the page's depths; a stretch that only touches the page, such as one
// ending exactly at its top, gives nullopt.
std::optional<std::pair<std::int32_t, std::int32_t>> PageBuilder::Span(ScaledDepth top,
                                                                       ScaledDepth bottom) const {
    const ScaledDepth a = std::max(top, page_.top);
    const ScaledDepth b = std::min(bottom, page_.bottom);
    if (b <= a) {
        return std::nullopt;
    }
    return std::pair{Y(a), Y(b)};
}

void PageBuilder::Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    page_.marks.push_back({MarkKind::Line, x1, y1, x2, y2});
}

void PageBuilder::Rule(std::int32_t x1, std::int32_t x2, std::int32_t y,
                       const std::vector<Box>& boxes) {
    // A gap is needed only for a box whose height range strictly contains y and that overlaps [x1,
    // x2]; each gap is widened by kGap on both sides.
    std::vector<std::pair<std::int32_t, std::int32_t>> gaps;
    for (const Box& box : boxes) {
        if (box.y1 < y && y < box.y2 && box.x1 < x2 && x1 < box.x2) {
            gaps.emplace_back(box.x1 - kGap, box.x2 + kGap);
        }
    }
    std::sort(gaps.begin(), gaps.end());
    std::int32_t from = x1;
    // Gaps are walked by their left edge, with `from` as the end of what is already covered, so
    // overlapping gaps merge. For x1 = 0, x2 = 1000 and boxes over 200–300 and 250–600, the lines
    // are 0–150 and 650–1000.
    for (const auto& [left, right] : gaps) {
        if (left > from) {
            Line(from, y, std::min(left, x2), y);
        }
        from = std::max(from, right);
    }
    if (from < x2) {
        Line(from, y, x2, y);
    }
}

void PageBuilder::Frame(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    page_.marks.push_back({MarkKind::Frame, x1, y1, x2, y2});
}

Box PageBuilder::Text(std::int32_t x, std::int32_t y, std::int32_t anchor, std::int32_t points,
                      std::u16string text, bool bold) {
    const std::int32_t width = metrics_.Width(text, points);
    const std::int32_t height = LineHeight(points);
    // Any anchor other than those named here is placed as left and top.
    const bool centred = anchor == kAnchorTopCentre || anchor == kAnchorMiddleCentre;
    const bool middle = anchor == kAnchorMiddleLeft || anchor == kAnchorMiddleCentre;
    Box box;
    box.x1 = centred ? x - width / 2 : x;
    box.x2 = box.x1 + width;
    box.y1 = middle ? y - height / 2 : y;
    box.y2 = box.y1 + height;
    // The box is returned even for an empty text, so callers still get its line height.
    if (!text.empty()) {
        LogMark mark{MarkKind::Text, x, y, 0, 0, std::move(text), anchor, points, bold};
        mark.box = box;
        page_.marks.push_back(std::move(mark));
    }
    return box;
}

Box PageBuilder::Lines(std::int32_t x, std::int32_t top, bool centred, std::int32_t points,
                       const std::vector<std::u16string>& lines, bool bold) {
    const std::int32_t height = LineHeight(points);
    Box all{x, top, x, top};
    for (const auto& line : lines) {
        // An empty line leaves a blank line's height and draws nothing.
        if (line.empty()) {
            all.y2 += height;
            continue;
        }
        // Each line is anchored at its middle, half a line below the box's current bottom, so
        // lines stack without overlap.
        const Box box = Text(x, all.y2 + height / 2,
                             centred ? kAnchorMiddleCentre : kAnchorMiddleLeft, points, line, bold);
        all = {std::min(all.x1, box.x1), all.y1, std::max(all.x2, box.x2), box.y2};
    }
    return all;
}

namespace {

// Labels packed in runs that touch: each run as near its labels' wants as the least squares of
// their moves puts it, inside [low, high]; an earlier run that the next one reaches takes it in.
struct Run {
    std::size_t first;
    std::size_t count;
    std::int64_t height;
    // Its mean over count is the run top that minimises the squared moves.
    std::int64_t sum;  // of each label's wanted top less its place in the run
    // The settled top, clamped so the run stays inside [low, high] where it fits.
    std::int64_t top;
};

// Each label starts as its own run at its wanted top; while the run before ends below the new
// run's top, the two merge and settle again. Labels must come sorted and matched one-to-one with
// heights. For two labels 100 tall, both wanting 500 in [0, 1000], the merged sum is 500 + (500 −
// 100) = 900, its mean 450, so the tops are 450 and 550.
std::vector<std::int32_t> PackedTops(const std::vector<std::int32_t>& wanted_tops,
                                     const std::vector<std::int32_t>& heights, std::int32_t low,
                                     std::int32_t high) {
    std::vector<Run> runs;
    const auto settle = [&](Run& run) {
        const std::int64_t mean = run.sum / static_cast<std::int64_t>(run.count);
        // The max applies last, so a run taller than [low, high] starts at low and runs past high.
        run.top = std::max<std::int64_t>(low, std::min<std::int64_t>(mean, high - run.height));
    };
    for (std::size_t i = 0; i < wanted_tops.size(); ++i) {
        runs.push_back({i, 1, heights[i], wanted_tops[i], 0});
        settle(runs.back());
        // A merge can move a run up into the run before it, so merging repeats backwards.
        while (runs.size() > 1 &&
               runs[runs.size() - 2].top + runs[runs.size() - 2].height > runs.back().top) {
            const Run last = runs.back();
            runs.pop_back();
            Run& before = runs.back();
            // The later run's labels sit below the earlier run's whole height, so each of their
            // wanted tops is reduced by it.
            before.sum += last.sum - before.height * static_cast<std::int64_t>(last.count);
            before.count += last.count;
            before.height += last.height;
            settle(before);
        }
    }
    std::vector<std::int32_t> tops(wanted_tops.size());
    for (const Run& run : runs) {
        std::int64_t top = run.top;
        // Within a run, labels sit back to back from its top.
        for (std::size_t i = run.first; i < run.first + run.count; ++i) {
            tops[i] = static_cast<std::int32_t>(top);
            top += heights[i];
        }
    }
    return tops;
}

// Where a label's lines start: by the band's alignment inside the room its strip leaves.
std::int32_t LabelLeft(const LabelBand& band, std::int32_t width) {
    // The strip takes one side of the band and kInset the other; the room is what lies between.
    const std::int32_t room_left = band.left + (band.strip_right ? kInset : band.strip);
    const std::int32_t room_right = band.right - (band.strip_right ? band.strip : kInset);
    if (width > room_right - room_left) {
        // A label wider than its room (a boundary's number) takes the leaders' strip too.
        return band.strip_right ? band.left + kInset : band.right - kInset - width;
    }
    switch (band.align) {
        case Align::Left:
            return room_left;
        case Align::Right:
            return std::max(room_left, room_right - width);
        case Align::Centre:
            break;
    }
    // Centred on the whole band rather than the room, then pushed into the room if it spills.
    const std::int32_t centred = (band.left + band.right - width) / 2;
    return std::max(room_left, std::min(centred, room_right - width));
}

}  // namespace

void DrawLeader(PageBuilder& b, const LabelBand& band, const Box& box, std::int32_t anchor) {
    const std::int32_t middle = (box.y1 + box.y2) / 2;
    // Level to the strip, then to the anchor; straight from a label that reaches into the strip.
    if (band.strip_right) {
        // A leader starts kGap off the side of the box that faces the strip; inner is the strip's
        // inner edge, or the start itself when the box already reaches into the strip.
        const std::int32_t from = box.x2 + kGap;
        const std::int32_t inner = std::max(from, band.right - band.strip);
        if (from < inner) {
            b.Line(from, middle, inner, middle);
        }
        b.Line(inner, middle, band.right - band.anchor_inset, anchor);
    } else {
        const std::int32_t from = box.x1 - kGap;
        const std::int32_t inner = std::min(from, band.left + band.strip);
        if (from > inner) {
            b.Line(from, middle, inner, middle);
        }
        b.Line(inner, middle, band.left + band.anchor_inset, anchor);
    }
}

std::vector<LabelPlace> PlaceLabels(const PageBuilder& b, std::int32_t points,
                                    const std::vector<LeaderLabel>& labels,
                                    const std::vector<std::int32_t>& rules) {
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), 0);
    // In the order of what they label: a label never passes another's.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t c) {
        return labels[a].anchor < labels[c].anchor;
    });
    const std::int32_t line = LineHeight(points);
    std::vector<std::int32_t> wanted, heights;
    for (const std::size_t i : order) {
        const auto height = static_cast<std::int32_t>(labels[i].lines.size()) * line;
        heights.push_back(height);
        // The wanted top puts the label's centre at want.
        wanted.push_back(labels[i].want - height / 2);
    }
    // Labels pack inside the page's body, between BodyTop and BodyBottom.
    const auto tops = PackedTops(wanted, heights, b.BodyTop(), b.BodyBottom());
    std::vector<LabelPlace> places(labels.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        const LeaderLabel& label = labels[order[k]];
        const std::int32_t bottom = tops[k] + heights[k];
        // A rule strictly inside the label's lines would cross it; one at its top or bottom edge
        // does not.
        const bool crossed = std::any_of(rules.begin(), rules.end(),
                                         [&](std::int32_t y) { return tops[k] < y && y < bottom; });
        places[order[k]] = {
            tops[k], label.leader || crossed || std::abs(tops[k] - wanted[k]) > label.slack + kGap};
    }
    return places;
}

std::vector<Box> PlaceLeaderLabels(PageBuilder& b, const LabelBand& band,
                                   const std::vector<LeaderLabel>& labels,
                                   const std::vector<std::int32_t>& rules) {
    const auto places = PlaceLabels(b, band.points, labels, rules);
    std::vector<Box> boxes;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        std::int32_t width = 0;
        for (const auto& text : labels[i].lines) {
            // A label's width is its widest line, which LabelLeft uses to place all its lines.
            width = std::max(width, b.Metrics().Width(text, band.points));
        }
        const std::int32_t left = LabelLeft(band, width);
        const bool centred = band.align == Align::Centre;
        const Box box = b.Lines(centred ? left + width / 2 : left, places[i].top, centred,
                                band.points, labels[i].lines);
        if (places[i].leader) {
            DrawLeader(b, band, box, labels[i].anchor);
        }
        boxes.push_back(box);
    }
    // Rules come after every label, so each is broken around all the boxes.
    for (const std::int32_t y : rules) {
        b.Rule(band.left, band.right, y, boxes);
    }
    return boxes;
}

ScaledDepth LabelsReach(const ColumnFrame& frame, std::size_t lines, std::int32_t points) {
    // Lines times line height gives page units; times the scale, the depth they cover.
    return static_cast<ScaledDepth>(lines) * LineHeight(points) * frame.scale;
}

LeaderLabel BoundaryLabel(const PageBuilder& b, const LabelBand& band, std::int32_t y,
                          std::int32_t room, const std::u16string& text) {
    // A number is never cut: one too wide for the band's text takes its strip too.
    const bool whole =
        b.Metrics().Width(text, band.points) <= band.right - band.left - kInset - kGap;
    auto lines =
        whole ? std::vector{text} : WrapText(text, band.TextWidth(), band.points, b.Metrics());
    const auto height = static_cast<std::int32_t>(lines.size()) * LineHeight(band.points);
    // For a label 300 tall, room 500 fits (300 + 100 ≤ 500), so its centre goes at y − 200; with
    // room 350 it goes under the line at y + 200, on a leader.
    if (height + 2 * kGap > room) {
        return {y, y + kGap + height / 2, 0, std::move(lines), true};
    }
    return {y, y - kGap - height / 2, 0, std::move(lines)};
}

LeaderLabel IntervalLabel(const PageBuilder& b, const LabelBand& band, std::int32_t top,
                          std::int32_t bottom, const std::u16string& text) {
    auto lines = WrapList(text, band.TextWidth(), band.points, b.Metrics());
    const auto height = static_cast<std::int32_t>(lines.size()) * LineHeight(band.points);
    const std::int32_t middle = (top + bottom) / 2;
    // One too tall goes under the interval's bottom on a leader, still anchored at the interval's
    // middle.
    if (height + 2 * kGap > bottom - top) {
        return {middle, bottom + kGap + height / 2, 0, std::move(lines), true};
    }
    // The slack is half the spare height less kGap: top 0, bottom 1000 and height 300 give (1000 −
    // 300) / 2 − 50 = 300.
    return {middle, middle, (bottom - top - height) / 2 - kGap, std::move(lines)};
}

}  // namespace lithonote::host
