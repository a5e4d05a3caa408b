// 標尺: a tick every half step, the whole steps labelled. The page's first depth is labelled
// too (at the top of its body), so that each page shows where it carries on from.
#include <algorithm>

#include "host/log/log_marks.h"
#include "interface/drawing.h"

namespace lithonote::host {
namespace {

constexpr std::int32_t kLongTick = 300;
constexpr std::int32_t kShortTick = 150;
constexpr std::int32_t kLeastStep = 400;  // 4 mm between labelled ticks at least

ScaledDepth StepAt(std::int32_t scale) {
    ScaledDepth step = kMetre;
    for (const ScaledDepth metres : {1, 2, 5, 10, 20, 50, 100, 200, 500}) {
        step = metres * kMetre;
        if (step / scale >= kLeastStep) {
            break;
        }
    }
    return step;
}

std::u16string MetresText(ScaledDepth depth) {
    return depth % kMetre == 0 ? Decimal(depth / kMetre) : DepthText(depth);
}

// A label beside its tick, kept whole inside the body.
void ScaleLabel(ColumnMarks& c, std::int32_t y, ScaledDepth depth) {
    const std::int32_t points = c.Sizes().scale;
    const std::int32_t half = LineHeight(points) / 2;
    const std::int32_t centre = std::clamp(y, c.BodyTop() + half, c.BodyBottom() - half);
    c.Text(c.Left() + kInset, centre, kAnchorMiddleLeft, points, MetresText(depth));
}

}  // namespace

void DepthScaleMarks(ColumnMarks& c) {
    const LogPage& page = c.Page();
    const ScaledDepth step = StepAt(c.Log().scale);
    const ScaledDepth half = step / 2;
    for (ScaledDepth depth = (page.top / half + 1) * half; depth < page.bottom; depth += half) {
        const std::int32_t y = c.Y(depth);
        const bool whole = depth % step == 0;
        c.Line(c.Right() - (whole ? kLongTick : kShortTick), y, c.Right(), y);
        // A label that would meet the page's first one is left to it.
        if (whole && (page.top == 0 || y - c.BodyTop() >= LineHeight(c.Sizes().scale) * 3 / 2)) {
            ScaleLabel(c, y, depth);
        }
    }
    if (page.top > 0) {
        ScaleLabel(c, c.BodyTop(), page.top);
    }
}

}  // namespace lithonote::host
