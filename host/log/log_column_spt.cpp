// 標準貫入試験 as the log form draws it: under the caption, the sub-columns 深度 (m) (where the
// test starts), the blows of each 10 cm step (0～10, 10～20, 20～30 cm; a step that went in more or
// less than 10 cm as blows/penetration, one the rods sank through without a blow as 自沈), the
// totals 打撃回数/貫入量 (cm), and N plotted from 0 to 50, the points of a page joined; an N past
// 50 at the plot's right edge with an arrow pointing on. A test's row stands at its depth; rows
// that crowd move apart, on leaders to the plot's edge at their depths. A column too narrow for
// the steps and a plot of 6 mm beside them (the rock form's, beside its core columns, on a
// narrow paper) leaves the steps out.
#include <algorithm>

#include "host/log/log_marks.h"
#include "interface/drawing.h"

namespace lithonote::host {
namespace {

constexpr std::int32_t kSteps = 3;
constexpr std::int32_t kStepPenetration = 10;  // cm
constexpr std::int32_t kTestPenetration = 30;  // cm
constexpr std::int32_t kPlotInset = 150;       // either side of the plot; the leaders' strip
constexpr std::int32_t kMostPlottedN = 50;
constexpr std::int32_t kNStep = 10;
constexpr std::int32_t kDotRadius = 60;
constexpr std::int32_t kArrow = 150;  // an N past 50 points on past the plot's edge
constexpr std::int32_t kArrowHead = 50;
constexpr std::int32_t kHeadLines = 3;  // the sub-columns' headings under the caption
const std::u16string kStepsHeading = u"10cm毎打撃回数";
constexpr std::int32_t kRockFormWidth = 4100;  // beside the core columns
constexpr std::int32_t kLeastPlot = 600;       // the plot's least width beside the steps

// Where the sub-columns stand, each as wide as its heading and its widest usual text at the
// log's size; the plot takes the rest.
struct SptColumns {
    std::int32_t depth;
    std::int32_t steps;  // the first step's left
    std::int32_t step_count;
    std::int32_t step_width;
    std::int32_t totals;
    std::int32_t rows_right;  // the leaders' strip starts here
    std::int32_t plot_left;
    std::int32_t plot_width;
    std::int32_t StepLeft(std::int32_t step) const { return steps + step * step_width; }
    // The centres of 深度, of each step and of the totals, in that order.
    std::vector<std::int32_t> Centres() const {
        std::vector<std::int32_t> centres{(depth + steps) / 2};
        for (std::int32_t step = 0; step < step_count; ++step) {
            centres.push_back(StepLeft(step) + step_width / 2);
        }
        centres.push_back((totals + rows_right) / 2);
        return centres;
    }
    std::int32_t X(std::int32_t n) const { return plot_left + n * plot_width / kMostPlottedN; }
};

// The sub-columns in a column at x, with the steps or without them.
SptColumns ColumnsOf(const TextMetrics& metrics, std::int32_t points, std::int32_t x,
                     std::int32_t column_width, bool steps) {
    const auto width = [&](std::u16string_view text) { return metrics.Width(text, points); };
    SptColumns at{};
    at.depth = x;
    at.steps = at.depth + width(u"00.00") + 2 * kGap;
    at.step_count = steps ? kSteps : 0;
    at.step_width = std::max(width(u"00/0") + kGap, (width(kStepsHeading) + kGap) / kSteps + 1);
    at.totals = at.StepLeft(at.step_count);
    at.rows_right = at.totals + std::max(width(u"打撃回数"), width(u"000/00")) + kGap;
    at.plot_left = at.rows_right + kPlotInset;
    at.plot_width = x + column_width - kPlotInset - at.plot_left;
    return at;
}

// With the steps where they leave the plot its least width: a narrow paper keeps the numbers.
SptColumns ColumnsOf(const TextMetrics& metrics, std::int32_t points, std::int32_t x,
                     std::int32_t width) {
    const SptColumns with_steps = ColumnsOf(metrics, points, x, width, true);
    return with_steps.plot_width >= kLeastPlot ? with_steps
                                               : ColumnsOf(metrics, points, x, width, false);
}

std::u16string BlowsOver(std::int32_t blows, std::int32_t penetration) {
    return Decimal(blows) + u"/" + Decimal(penetration);
}

// A step as the form writes it: its blows, blows/penetration when it was not 10 cm, 自沈 (and how
// far the rods sank when it was not 10 cm) when they went in without a blow.
std::vector<std::u16string> StepLines(const PenetrationIncrement& step) {
    if (step.blows == 0 && step.penetration > 0) {
        if (step.penetration == kStepPenetration) {
            return {u"自沈"};
        }
        return {u"自沈", Decimal(step.penetration) + u"cm"};
    }
    if (step.penetration == kStepPenetration) {
        return {Decimal(step.blows)};
    }
    return {BlowsOver(step.blows, step.penetration)};
}

bool SankInAStep(const PenetrationTest& test) {
    return std::any_of(test.increments.begin(), test.increments.end(),
                       [](const auto& step) { return step.blows == 0 && step.penetration > 0; });
}

}  // namespace

// A test's row: its depth, each step the file records (a step it leaves out stays blank), and
// its totals; 自沈 under the totals when the rods sank but no step says so.
std::vector<std::vector<std::u16string>> PenetrationRow(const PenetrationTest& test) {
    std::vector<std::vector<std::u16string>> cells{{DepthText(test.depth)}};
    for (std::size_t step = 0; step < kSteps; ++step) {
        cells.push_back(step < test.increments.size() ? StepLines(test.increments[step])
                                                      : std::vector<std::u16string>{});
    }
    cells.push_back({BlowsOver(test.blows, test.penetration)});
    if (test.self_sinking && !SankInAStep(test)) {
        cells.back().emplace_back(u"自沈");
    }
    return cells;
}

// N as the test gives it, past 50 too: the blows of 30 cm, or of less brought to 30 cm; a test
// whose rods went nowhere is past any N the plot shows.
std::int32_t TestN(const PenetrationTest& test) {
    if (test.penetration >= kTestPenetration) {
        return test.blows;
    }
    if (test.penetration <= 0) {
        return test.blows > 0 ? kMostPlottedN + 1 : 0;
    }
    return test.blows * kTestPenetration / test.penetration;
}

namespace {

// The row's cells the column shows: all, or its depth and totals without the steps.
std::vector<std::vector<std::u16string>> ShownRow(const PenetrationTest& test,
                                                  const SptColumns& at) {
    auto cells = PenetrationRow(test);
    return at.step_count > 0 ? cells : std::vector{cells.front(), cells.back()};
}

std::size_t RowLines(const std::vector<std::vector<std::u16string>>& cells) {
    std::size_t lines = 1;
    for (const auto& cell : cells) {
        lines = std::max(lines, cell.size());
    }
    return lines;
}

// The lines between the sub-columns, through their headings and the body; the steps' under
// their common heading, which a line closes.
void Grid(ColumnMarks& c, const SptColumns& at, std::int32_t heading_top) {
    const std::int32_t line = LineHeight(c.Sizes().scale);
    const std::int32_t steps_top = c.BodyTop() - 2 * line - 2 * kGap;
    c.Line(c.Left(), heading_top, c.Right(), heading_top);
    if (at.step_count > 0) {
        c.Line(at.steps, steps_top, at.totals, steps_top);
        c.Line(at.steps, heading_top, at.steps, c.BodyBottom());
    }
    for (const std::int32_t x : {at.totals, at.rows_right}) {
        c.Line(x, heading_top, x, c.BodyBottom());
    }
    for (std::int32_t step = 1; step < at.step_count; ++step) {
        c.Line(at.StepLeft(step), steps_top, at.StepLeft(step), c.BodyBottom());
    }
    for (std::int32_t n = 0; n <= kMostPlottedN; n += kNStep) {
        c.Line(at.X(n), c.BodyTop(), at.X(n), c.BodyBottom());
    }
}

// Lines centred on x, their last over the bottom.
void HeadingLines(PageBuilder& b, std::int32_t x, std::int32_t bottom,
                  const std::vector<std::u16string>& lines) {
    const std::int32_t points = b.Sizes().scale;
    const auto height = static_cast<std::int32_t>(lines.size()) * LineHeight(points);
    b.Lines(x, bottom - height, true, points, lines);
}

// The sub-columns' headings, under the caption; where they start.
std::int32_t PenetrationHeading(PageBuilder& b, const SptColumns& at) {
    const std::int32_t points = b.Sizes().scale;
    const std::int32_t line = LineHeight(points);
    const std::int32_t bottom = b.BodyTop() - kGap;
    const auto centres = at.Centres();
    std::vector<std::vector<std::u16string>> headings{{u"深度", u"(m)"}};
    if (at.step_count > 0) {
        headings.insert(headings.end(), {{u"0～", u"10"}, {u"10～", u"20"}, {u"20～", u"30"}});
        HeadingLines(b, (at.steps + at.totals) / 2, bottom - 2 * line - 2 * kGap, {kStepsHeading});
    }
    headings.push_back({u"打撃回数", u"/貫入量", u"(cm)"});
    for (std::size_t i = 0; i < headings.size(); ++i) {
        HeadingLines(b, centres[i], bottom, headings[i]);
    }
    // The N scale clear of a point plotted at the body's top (a dot is 1.2 mm across).
    const std::int32_t numbers = b.BodyTop() - kGap - kDotRadius;
    // Every tenth N where the numbers have room, else every twentieth, else 0 and 50.
    const std::int32_t room = b.Metrics().Width(u"50", points) + 2 * kGap;
    std::int32_t every = kNStep;
    while (every < kMostPlottedN && at.X(every) - at.X(0) < room) {
        every = every == kNStep ? 2 * kNStep : kMostPlottedN;
    }
    for (std::int32_t n = 0; n <= kMostPlottedN; n += every) {
        HeadingLines(b, at.X(n), numbers, {Decimal(n)});
    }
    HeadingLines(b, at.plot_left + at.plot_width / 2, numbers - line, {u"N値"});
    return bottom - kHeadLines * line - 3 * kGap;
}

// The point of N, and an arrow on from the plot's edge when N is past 50; the point's x.
std::int32_t PlotPoint(ColumnMarks& c, const SptColumns& at, std::int32_t n, std::int32_t y) {
    const std::int32_t x = at.X(std::min(n, kMostPlottedN));
    c.Add({MarkKind::Dot, x, y});
    if (n > kMostPlottedN) {
        c.Line(x, y, x + kArrow, y);
        c.Line(x + kArrow - kArrowHead, y - kArrowHead, x + kArrow, y);
        c.Line(x + kArrow - kArrowHead, y + kArrowHead, x + kArrow, y);
    }
    return x;
}

// Each cell's lines centred in its sub-column from the row's top; the totals' box, which a
// leader starts from.
Box DrawRow(ColumnMarks& c, const SptColumns& at, std::int32_t top,
            const std::vector<std::vector<std::u16string>>& cells) {
    const auto centres = at.Centres();
    Box totals{};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        totals = c.Lines(centres[i], top, true, c.Sizes().scale, cells[i]);
    }
    return totals;
}

}  // namespace

void PenetrationMarks(ColumnMarks& c) {
    const SptColumns at = ColumnsOf(c.Metrics(), c.Sizes().scale, c.Left(), c.Column().width);
    Grid(c, at, PenetrationHeading(c, at));
    // The rows' leaders run through the plot's inset to its edge at the test's depth.
    const LabelBand band{c.Left(), at.plot_left, true, Align::Centre, c.Sizes().scale, kPlotInset};
    std::vector<LeaderLabel> labels;
    std::vector<std::vector<std::vector<std::u16string>>> rows;
    std::optional<std::pair<std::int32_t, std::int32_t>> previous;
    for (const auto& test : c.Content().host.tests) {
        if (!c.Covers(test.depth)) {
            continue;
        }
        const std::int32_t y = c.Y(test.depth);
        rows.push_back(ShownRow(test, at));
        // Only the row's height matters to the placement; its cells are drawn apart.
        labels.push_back({y, y, 0, std::vector<std::u16string>(RowLines(rows.back()))});
        const std::int32_t x = PlotPoint(c, at, TestN(test), y);
        if (previous) {
            c.Line(previous->first, previous->second, x, y);
        }
        previous = std::pair{x, y};
    }
    const auto places = PlaceLabels(c, band.points, labels);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Box totals = DrawRow(c, at, places[i].top, rows[i]);
        if (places[i].leader) {
            DrawLeader(c, band, totals, labels[i].anchor);
        }
    }
}

std::int32_t PenetrationWidth(const LogContent& content, std::int32_t width) {
    return content.host.form == LogForm::Rock ? kRockFormWidth : width;
}

ScaledDepth PenetrationReach(const ColumnFrame& frame) {
    const SptColumns at = ColumnsOf(frame.metrics, frame.sizes.scale, 0, frame.width);
    std::size_t lines = 1;
    for (const auto& test : frame.content.host.tests) {
        lines += RowLines(ShownRow(test, at));
    }
    return LabelsReach(frame, lines, frame.sizes.scale);
}

}  // namespace lithonote::host
