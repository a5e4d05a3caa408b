// PS検層 (m/s): the velocities of P and S waves down the hole. Two bands of values at the column's
// left, Vp and Vs, each value in its step with a rule at the step's ends, and right of them the
// steps plotted against an axis from 0 to a round figure over the largest velocity, dotted at its
// ticks: P solid, S dashed, told apart in the heading.
#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "host/log/log_marks.h"
#include "interface/drawing.h"

namespace lithonote::host {
namespace {

constexpr std::int32_t kPlotMargin = 200;  // the plot's right end from the column's right
constexpr std::int32_t kKey = 300;         // the length of a line in the heading's key
constexpr std::int32_t kValueStrip = 150;

struct Plot {
    std::int32_t p_left;  // the bands of values
    std::int32_t s_left;
    std::int32_t left;  // the plot
    std::int32_t width;
    VelocityAxis axis;
    std::int32_t X(std::int32_t velocity) const {
        const std::int64_t shown = std::clamp(velocity, 0, axis.top);
        return left + static_cast<std::int32_t>(shown * width / axis.top);
    }
};

std::vector<IntervalValue> Values(const std::vector<VelocityStep>& steps) {
    std::vector<IntervalValue> values;
    for (const auto& step : steps) {
        values.push_back({step.top, step.bottom, Decimal(step.velocity)});
    }
    return values;
}

// The values right-aligned, a narrow strip for the leaders the crowded ones need.
LabelBand ValueBand(std::int32_t left, std::int32_t right, std::int32_t points) {
    return {left, right, false, Align::Right, points, kValueStrip};
}

// A band as wide as its widest value with its strip and inset, and no narrower than its name
// and the key under it.
std::int32_t BandWidth(const PageBuilder& b, const std::vector<VelocityStep>& steps,
                       std::u16string_view name) {
    const std::int32_t points = b.Sizes().scale;
    std::int32_t widest = std::max(b.Metrics().Width(name, points), kKey);
    for (const auto& step : steps) {
        widest = std::max(widest, b.Metrics().Width(Decimal(step.velocity), points));
    }
    return widest + kValueStrip + kInset;
}

Plot PlotOf(const PageBuilder& b, const PlacedColumn& column, const BoringLogData& host) {
    Plot plot{};
    plot.p_left = column.x;
    plot.s_left = plot.p_left + BandWidth(b, host.p_waves, u"Vp");
    plot.left = plot.s_left + BandWidth(b, host.s_waves, u"Vs");
    std::int32_t largest = 0;
    for (const auto* waves : {&host.p_waves, &host.s_waves}) {
        for (const auto& step : *waves) {
            largest = std::max(largest, step.velocity);
        }
    }
    const std::int32_t points = b.Sizes().scale;
    const auto label = [&](std::int32_t value) {
        return b.Metrics().Width(Decimal(value), points);
    };
    // The last tick's label is centred on the plot's right end: room for its half.
    const std::int32_t right_room = std::max(kPlotMargin, label(largest * 10) / 2 + kGap);
    plot.width = std::max(column.x + column.width - right_room - plot.left, 1);
    plot.axis = VelocityAxisFor(largest, plot.width, label);
    return plot;
}

// How a line is drawn: P solid, S dashed, the grid dotted so that a step on a tick stands out.
struct Style {
    std::int32_t dash;  // 0: solid
    std::int32_t gap;
};
constexpr Style kSolid{0, 0};
constexpr Style kDashed{150, 100};
constexpr Style kDotted{30, 150};

void Stroke(PageBuilder& b, Style style, std::int32_t x1, std::int32_t y1, std::int32_t x2,
            std::int32_t y2) {
    const std::int32_t length = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    if (style.dash == 0 || length == 0) {
        b.Line(x1, y1, x2, y2);
        return;
    }
    // In 64 bits: a step down one tall page is as long as the log.
    const auto at = [&](std::int32_t from, std::int32_t to, std::int64_t part) {
        return from + static_cast<std::int32_t>((to - from) * part / length);
    };
    for (std::int64_t from = 0; from < length; from += style.dash + style.gap) {
        const std::int64_t to = std::min<std::int64_t>(length, from + style.dash);
        b.Line(at(x1, x2, from), at(y1, y2, from), at(x1, x2, to), at(y1, y2, to));
    }
}

// Each step's velocity down its depths, joined to the next step where they meet.
void Steps(PageBuilder& b, const Plot& plot, const std::vector<VelocityStep>& steps, Style style) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::int32_t x = plot.X(steps[i].velocity);
        if (const auto span = b.Span(steps[i].top, steps[i].bottom)) {
            Stroke(b, style, x, span->first, x, span->second);
        }
        if (i + 1 < steps.size() && steps[i + 1].top == steps[i].bottom &&
            b.Shows(steps[i].bottom)) {
            const std::int32_t y = b.Y(steps[i].bottom);
            Stroke(b, style, x, y, plot.X(steps[i + 1].velocity), y);
        }
    }
}

// Over the bands their names, each over its line as the plot draws it; beside the lines, over
// the plot, the axis's figures.
void VelocityHeading(PageBuilder& b, const Plot& plot) {
    const std::int32_t points = b.Sizes().scale;
    const std::int32_t axis = b.Log().body_top - kGap - LineHeight(points) / 2;
    for (const auto& [left, right, name, style] :
         {std::tuple{plot.p_left, plot.s_left, u"Vp", kSolid},
          std::tuple{plot.s_left, plot.left, u"Vs", kDashed}}) {
        const std::int32_t middle = (left + right) / 2;
        b.Text(middle, axis - LineHeight(points), kAnchorMiddleCentre, points, name);
        Stroke(b, style, middle - kKey / 2, axis, middle + kKey / 2, axis);
    }
    // 0 right of the axis, clear of the key beside it; the others centred on their ticks.
    b.Text(plot.left + kGap, axis, kAnchorMiddleLeft, points, u"0");
    for (std::int32_t v = plot.axis.step; v <= plot.axis.top; v += plot.axis.step) {
        b.Text(plot.X(v), axis, kAnchorMiddleCentre, points, Decimal(v));
    }
}

}  // namespace

VelocityAxis VelocityAxisFor(std::int32_t largest, std::int32_t width,
                             const std::function<std::int32_t(std::int32_t)>& label_width) {
    largest = std::max(largest, 1);
    for (std::int64_t power = 1;; power *= 10) {
        for (const std::int64_t factor : {1, 2, 5}) {
            const std::int64_t step = power * factor;
            const std::int64_t top = (largest + step - 1) / step * step;
            const bool apart = std::int64_t{width} * step / top >=
                               label_width(static_cast<std::int32_t>(top)) + 2 * kGap;
            if (apart || top == step) {
                return {static_cast<std::int32_t>(top), static_cast<std::int32_t>(step)};
            }
        }
    }
}

void VelocityMarks(ColumnMarks& c) {
    const BoringLogData& host = c.Content().host;
    const Plot plot = PlotOf(c, c.Column(), host);
    c.Line(plot.s_left, c.BodyTop(), plot.s_left, c.BodyBottom());
    c.Line(plot.left, c.BodyTop(), plot.left, c.BodyBottom());  // the axis, the values' edge
    for (std::int32_t v = plot.axis.step; v <= plot.axis.top; v += plot.axis.step) {
        Stroke(c, kDotted, plot.X(v), c.BodyTop(), plot.X(v), c.BodyBottom());
    }
    const std::int32_t points = c.Sizes().scale;
    IntervalTexts(c, ValueBand(plot.p_left, plot.s_left, points), Values(host.p_waves));
    IntervalTexts(c, ValueBand(plot.s_left, plot.left, points), Values(host.s_waves));
    Steps(c, plot, host.p_waves, kSolid);
    Steps(c, plot, host.s_waves, kDashed);
    VelocityHeading(c, plot);
}

ScaledDepth VelocityReach(const ColumnFrame& frame) {
    const auto& host = frame.content.host;
    return LabelsReach(frame, std::max(host.p_waves.size(), host.s_waves.size()),
                       frame.sizes.scale);
}

}  // namespace lithonote::host
