// 原位置試験 and 掘進月日: the in-situ tests besides the SPT, each named with its result over its
// depths (a bracket down the column's left) or at its depth (a tick), and the drilling record,
// each day's depth reached as a line with the day over it and the casing as a double line down
// the column's left to its shoe.
#include <algorithm>

#include "host/log/log_marks.h"

namespace lithonote::host {
namespace {

constexpr std::int32_t kBracket = 120;  // the brackets, from the column's left, in the strip
constexpr std::int32_t kTick = 60;      // a bracket's ends either side of it
// The casing's two lines, from the column's left, in the leaders' strip; the leaders end right
// of them.
constexpr std::int32_t kCasingLines[] = {60, 120};
constexpr std::int32_t kDayLeaders = 180;

LabelBand InSituBand(std::int32_t left, std::int32_t width, const FontSizes& sizes) {
    return {left, left + width, false, Align::Left, sizes.cell, kStrip, kBracket};
}

LabelBand DrillingBand(std::int32_t left, std::int32_t width, const FontSizes& sizes) {
    return {left, left + width, false, Align::Left, sizes.scale, kStrip, kDayLeaders};
}

// A test over depths: its bracket and its name in the middle; at one depth: a tick and the
// name beside it, on a leader when it had to move.
std::optional<LeaderLabel> InSituLabel(ColumnMarks& c, const LabelBand& band,
                                       const IntervalValue& test) {
    const std::int32_t x = c.Left() + kBracket;
    if (test.bottom > test.top) {
        const auto span = c.Span(test.top, test.bottom);
        if (!span) {
            return std::nullopt;
        }
        c.Line(x, span->first, x, span->second);
        for (const ScaledDepth end : {test.top, test.bottom}) {
            if (end >= c.Page().top && end <= c.Page().bottom) {
                c.Line(x - kTick, c.Y(end), x + kTick, c.Y(end));
            }
        }
        return IntervalLabel(c, band, span->first, span->second, test.text);
    }
    if (!c.Covers(test.top)) {
        return std::nullopt;
    }
    const std::int32_t y = c.Y(test.top);
    c.Line(c.Left() + kGap, y, x + kTick, y);
    return LeaderLabel{y, y, 0, WrapText(test.text, band.TextWidth(), band.points, c.Metrics())};
}

std::vector<DrillingStep> ByDepth(std::vector<DrillingStep> steps) {
    std::stable_sort(steps.begin(), steps.end(),
                     [](const auto& a, const auto& b) { return a.depth < b.depth; });
    return steps;
}

// Down from the ground to the deepest shoe, a foot at each shoe.
void Casing(ColumnMarks& c, const std::vector<DrillingStep>& steps) {
    ScaledDepth deepest = 0;
    for (const auto& step : steps) {
        deepest = std::max(deepest, step.casing.value_or(0));
    }
    const auto span = c.Span(0, deepest);
    if (!span) {
        return;
    }
    for (const std::int32_t from_left : kCasingLines) {
        c.Line(c.Left() + from_left, span->first, c.Left() + from_left, span->second);
    }
    for (const auto& step : steps) {
        if (step.casing && *step.casing > 0 && c.Shows(*step.casing)) {
            const std::int32_t y = c.Y(*step.casing);
            c.Line(c.Left() + kCasingLines[0] - kTick, y, c.Left() + kCasingLines[1] + kTick, y);
        }
    }
}

}  // namespace

void InSituMarks(ColumnMarks& c) {
    const LabelBand band = InSituBand(c.Left(), c.Column().width, c.Sizes());
    std::vector<LeaderLabel> labels;
    for (const auto& test : c.Content().host.other_tests) {
        if (auto label = InSituLabel(c, band, test)) {
            labels.push_back(std::move(*label));
        }
    }
    PlaceLeaderLabels(c, band, labels);
}

ScaledDepth InSituReach(const ColumnFrame& frame) {
    const LabelBand band = InSituBand(0, frame.width, frame.sizes);
    std::size_t lines = 0;
    for (const auto& test : frame.content.host.other_tests) {
        lines += WrapText(test.text, band.TextWidth(), band.points, frame.metrics).size();
    }
    return LabelsReach(frame, lines, band.points);
}

std::u16string MonthDay(std::u16string_view date) {
    const auto first = date.find(u'-');
    const auto second = first == std::u16string_view::npos ? first : date.find(u'-', first + 1);
    if (second == std::u16string_view::npos) {
        return std::u16string(date);
    }
    const auto unpadded = [](std::u16string_view part) {
        const auto digit = part.find_first_not_of(u'0');
        return std::u16string(digit == std::u16string_view::npos ? part : part.substr(digit));
    };
    return unpadded(date.substr(first + 1, second - first - 1)) + u"/" +
           unpadded(date.substr(second + 1));
}

void DrillingMarks(ColumnMarks& c) {
    const auto steps = ByDepth(c.Content().host.drilling);
    const LabelBand band = DrillingBand(c.Left(), c.Column().width, c.Sizes());
    std::vector<LeaderLabel> labels;
    std::vector<std::int32_t> lines;
    for (const auto& step : steps) {
        if (!c.Shows(step.depth)) {
            continue;
        }
        const std::int32_t above = lines.empty() ? c.BodyTop() : lines.back();
        lines.push_back(c.Y(step.depth));
        const std::u16string day = MonthDay(step.date);
        if (!day.empty()) {
            labels.push_back(BoundaryLabel(c, band, lines.back(), lines.back() - above, day));
        }
    }
    PlaceLeaderLabels(c, band, labels, lines);
    Casing(c, steps);
}

ScaledDepth DrillingReach(const ColumnFrame& frame) {
    return LabelsReach(frame, frame.content.host.drilling.size(), frame.sizes.scale);
}

}  // namespace lithonote::host
