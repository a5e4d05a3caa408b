// The columns of stretches: the rock form's core columns (コア採取率, 最大コア長 and RQD as bars
// with their values; 岩級区分, 硬軟, コア形状, 割れ目, 風化 and 変質 as each stretch's symbol),
// 地質時代 and 地層岩体区分. Every stretch's text sits in its stretch, a rule at its bottom, all
// through the one placement of labels; a text too tall for its stretch goes under it on a
// leader.
#include <algorithm>
#include <charconv>
#include <string>

#include "host/log/log_marks.h"
#include "interface/drawing.h"
#include "platform/utf8.h"

namespace lithonote::host {
namespace {

constexpr std::int32_t kFullScale = 100;  // %, and cm for the longest core
constexpr std::int32_t kBarGap = 30;      // between a bar and the rules and texts around it

// A narrow column keeps most of its width for its texts: a symbol of three letters ("III") on a
// line of its own in a column of 6 mm.
std::int32_t StripOf(std::int32_t width) {
    return std::min(kStrip, width / 6);
}

LabelBand StretchBand(std::int32_t left, std::int32_t width, std::int32_t points) {
    return {left, left + width, false, Align::Centre, points, StripOf(width)};
}

// The values stand at the bars' start, the leaders at the column's far side.
LabelBand BarBand(std::int32_t left, std::int32_t width, std::int32_t points) {
    return {left, left + width, true, Align::Left, points, StripOf(width)};
}

bool IsBarColumn(HostColumnType type) {
    return type == HostColumnType::CoreRecovery || type == HostColumnType::MaxCoreLength ||
           type == HostColumnType::Rqd;
}

// The rectangle less the boxes (each with a gap around it), as rectangles.
std::vector<Box> Without(const Box& area, const std::vector<Box>& boxes) {
    std::vector<Box> parts{area};
    for (const Box& hole : boxes) {
        const Box cut{hole.x1 - kBarGap, hole.y1 - kBarGap, hole.x2 + kBarGap, hole.y2 + kBarGap};
        std::vector<Box> left;
        for (const Box& part : parts) {
            if (!part.Overlaps(cut)) {
                left.push_back(part);
                continue;
            }
            const std::int32_t y1 = std::max(part.y1, cut.y1);
            const std::int32_t y2 = std::min(part.y2, cut.y2);
            for (const Box& piece :
                 {Box{part.x1, part.y1, part.x2, cut.y1}, Box{part.x1, cut.y2, part.x2, part.y2},
                  Box{part.x1, y1, cut.x1, y2}, Box{cut.x2, y1, part.x2, y2}}) {
                if (piece.x2 > piece.x1 && piece.y2 > piece.y1) {
                    left.push_back(piece);
                }
            }
        }
        parts = std::move(left);
    }
    return parts;
}

// The scale of the bars over the body: 0 at the column's left, 100 at its right.
void BarHeading(PageBuilder& b, const PlacedColumn& column) {
    const std::int32_t points = b.Sizes().scale;
    const std::int32_t y = b.Log().body_top - kGap - LineHeight(points) / 2;
    const std::u16string full = Decimal(kFullScale);
    b.Text(column.x + kGap, y, kAnchorMiddleLeft, points, u"0");
    b.Text(column.x + column.width - kGap - b.Metrics().Width(full, points), y, kAnchorMiddleLeft,
           points, full);
}

}  // namespace

const std::vector<IntervalValue>& ColumnStretches(const LogContent& content, HostColumnType type) {
    static const std::vector<IntervalValue> kNone;
    const BoringLogData& host = content.host;
    if (host.form != LogForm::Rock) {
        return kNone;
    }
    if (type == HostColumnType::GeologicAge) {
        return host.ages;
    }
    if (type == HostColumnType::Formation) {
        return host.formations;
    }
    const auto index =
        static_cast<std::int32_t>(type) - static_cast<std::int32_t>(HostColumnType::CoreRecovery);
    if (index < 0 || index >= static_cast<std::int32_t>(kCoreColumnCount)) {
        return kNone;
    }
    return host.core[static_cast<std::size_t>(index)];
}

std::optional<std::int32_t> BarLength(std::u16string_view value, std::int32_t full,
                                      std::int32_t width) {
    const std::string text = platform::ToUtf8(value);
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || full <= 0) {
        return std::nullopt;
    }
    const double length = std::clamp(number / full, 0.0, 1.0) * width;
    return static_cast<std::int32_t>(length + 0.5);
}

void StretchTextMarks(ColumnMarks& c) {
    const LabelBand band = StretchBand(c.Left(), c.Column().width, c.Sizes().cell);
    IntervalTexts(c, band, ColumnStretches(c.Content(), *c.Column().type));
}

// Each stretch's bar from the column's left, grey, clear of its rules and of the values, which
// are placed first on a page of their own to know where they go.
void CoreBarMarks(ColumnMarks& c) {
    const auto& stretches = ColumnStretches(c.Content(), *c.Column().type);
    const LabelBand band = BarBand(c.Left(), c.Column().width, c.Sizes().scale);
    LogPage trial{c.Page().top, c.Page().bottom, c.Page().body_bottom, {}, false};
    PageBuilder placing(c.Log(), trial, c.Sizes(), c.Metrics());
    // The bars give way to the values from the column's left: a bar goes on after its value.
    auto boxes = IntervalTexts(placing, band, stretches);
    for (Box& box : boxes) {
        box.x1 = c.Left();
    }
    for (const auto& stretch : stretches) {
        const auto span = c.Span(stretch.top, stretch.bottom);
        const auto length = BarLength(stretch.text, kFullScale, c.Column().width);
        if (!span || !length || *length == 0 || span->second - span->first <= 2 * kBarGap) {
            continue;
        }
        const Box bar{c.Left(), span->first + kBarGap, c.Left() + *length, span->second - kBarGap};
        for (const Box& part : Without(bar, boxes)) {
            // The plain grey of the log's fills.
            LogMark fill{MarkKind::Pattern, part.x1, part.y1, part.x2, part.y2};
            fill.group = LogPattern::OtherRock;
            c.Add(std::move(fill));
        }
    }
    IntervalTexts(c, band, stretches);
    BarHeading(c, c.Column());
}

ScaledDepth StretchesReach(const ColumnFrame& frame, HostColumnType type) {
    const std::int32_t points = IsBarColumn(type) ? frame.sizes.scale : frame.sizes.cell;
    const LabelBand band = StretchBand(0, frame.width, points);
    std::size_t lines = 0;
    for (const auto& stretch : ColumnStretches(frame.content, type)) {
        lines += WrapText(stretch.text, band.TextWidth(), points, frame.metrics).size();
    }
    return LabelsReach(frame, lines, points);
}

}  // namespace lithonote::host
