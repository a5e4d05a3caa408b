// 標準貫入試験: each test's blow count at its depth (blows/penetration when it was not 30 cm),
// and N plotted from 0 to 50, the points of a page joined. Under the caption, its own heading:
// the N scale over the plot and 打撃回数 over the counts.
#include <algorithm>

#include "host/log/log_marks.h"
#include "interface/drawing.h"

namespace lithonote::host {
namespace {

constexpr std::int32_t kLabelWidth = 1100;  // the counts, left of the plot, at the least
const std::u16string kCountsCaption = u"打撃回数";
constexpr std::int32_t kPlotInset = 200;
constexpr std::int32_t kMostPlottedN = 50;
constexpr std::int32_t kNStep = 10;
constexpr std::int32_t kDotRadius = 60;

struct Plot {
    std::int32_t left;
    std::int32_t width;
    std::int32_t X(std::int32_t n) const { return left + n * width / kMostPlottedN; }
};

// The counts' width: room for their caption at the log's size.
std::int32_t LabelWidth(const PageBuilder& b) {
    return std::max(kLabelWidth, b.Metrics().Width(kCountsCaption, b.Sizes().scale) + 2 * kInset);
}

Plot PlotOf(const PageBuilder& b, const PlacedColumn& column) {
    const std::int32_t labels = LabelWidth(b);
    return {column.x + labels + kPlotInset, column.width - labels - 2 * kPlotInset};
}

void Grid(ColumnMarks& c, const Plot& plot) {
    const std::int32_t divider = plot.left - kPlotInset;
    c.Line(divider, c.BodyTop(), divider, c.BodyBottom());
    for (std::int32_t n = 0; n <= kMostPlottedN; n += kNStep) {
        c.Line(plot.X(n), c.BodyTop(), plot.X(n), c.BodyBottom());
    }
}

// The N scale over the plot and 打撃回数 over the counts, under the column's caption.
void PenetrationHeading(PageBuilder& b, const PlacedColumn& column) {
    const Plot plot = PlotOf(b, column);
    const std::int32_t points = b.Sizes().scale;
    const std::int32_t line = LineHeight(points);
    // Clear of a point plotted at the body's top (a dot is 1.2 mm across).
    const std::int32_t numbers = b.Log().body_top - 2 * kGap - kDotRadius - line / 2;
    for (std::int32_t n = 0; n <= kMostPlottedN; n += kNStep) {
        b.Text(plot.X(n), numbers, kAnchorMiddleCentre, points, Decimal(n));
    }
    b.Text(plot.left + plot.width / 2, numbers - line, kAnchorMiddleCentre, points, u"N値");
    b.Text(column.x + LabelWidth(b) / 2, numbers, kAnchorMiddleCentre, points, kCountsCaption);
}

}  // namespace

void PenetrationMarks(ColumnMarks& c) {
    const Plot plot = PlotOf(c, c.Column());
    Grid(c, plot);
    PenetrationHeading(c, c.Column());
    const LabelBand band{c.Left(),    plot.left - kPlotInset, true,
                         Align::Left, c.Sizes().scale,        kPlotInset};
    std::vector<LeaderLabel> labels;
    std::optional<std::pair<std::int32_t, std::int32_t>> previous;
    for (const auto& test : c.Content().host.tests) {
        if (!c.Covers(test.depth)) {
            continue;
        }
        const std::int32_t y = c.Y(test.depth);
        labels.push_back({y, y, 0, {NLabel(test)}});
        const std::int32_t x = plot.X(PlottedN(test));
        c.Add({MarkKind::Dot, x, y});
        if (previous) {
            c.Line(previous->first, previous->second, x, y);
        }
        previous = std::pair{x, y};
    }
    PlaceLeaderLabels(c, band, labels);
}

ScaledDepth PenetrationReach(const ColumnFrame& frame) {
    return LabelsReach(frame, frame.content.host.tests.size() + 1, frame.sizes.scale);
}

}  // namespace lithonote::host
