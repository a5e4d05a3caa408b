// 孔内水位 (m) /測定月日: each level's ▽ and line at its own depth, and over the line its depth,
// the day it was measured, the water's kind and when in the day's work it was taken; labels that
// crowd move apart on leaders, and a level's line breaks where another level's label is. A level
// above the ground (artesian water, a negative depth) is marked at the ground, the top of the log,
// with its value and a word saying so: the log does not reach up into the air for it.
#include <algorithm>

#include "host/log/log_marks.h"

namespace lithonote::host {
namespace {

constexpr std::int32_t kTriangles = 250;   // the ▽s, at the column's left
constexpr std::int32_t kStripWidth = 450;  // the ▽s and the leaders, left of the labels
constexpr std::int32_t kTriangleHalf = 80;
constexpr std::int32_t kTriangleHeight = 130;

// The ▽ with its point on the level.
void Triangle(PageBuilder& b, std::int32_t x, std::int32_t y) {
    b.Line(x - kTriangleHalf, y - kTriangleHeight, x + kTriangleHalf, y - kTriangleHeight);
    b.Line(x + kTriangleHalf, y - kTriangleHeight, x, y);
    b.Line(x, y, x - kTriangleHalf, y - kTriangleHeight);
}

// Leaders end on the level's line beside its ▽.
LabelBand BandOf(std::int32_t left, std::int32_t width, const FontSizes& sizes) {
    return {left, left + width, false, Align::Left, sizes.scale, kStripWidth, kTriangles};
}

std::vector<std::u16string> LabelLines(const TextMetrics& metrics, const LabelBand& band,
                                       const GroundwaterLevel& level) {
    std::vector<std::u16string> texts{DepthText(level.depth)};
    if (level.depth < 0) {
        texts.emplace_back(u"地表上");
    }
    for (const auto* text : {&level.date, &level.kind, &level.stage}) {
        if (!text->empty()) {
            texts.push_back(*text);
        }
    }
    // A text that fits beside the ▽s stays whole (a date in a narrowed column), the leaders'
    // strip taken in; a longer one wraps to the band's text width.
    const std::int32_t beside = band.right - band.left - kTriangles - kInset;
    std::vector<std::u16string> lines;
    for (const auto& text : texts) {
        for (auto& line : metrics.Width(text, band.points) <= beside
                              ? std::vector{text}
                              : WrapList(text, band.TextWidth(), band.points, metrics)) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

}  // namespace

void GroundwaterMarks(ColumnMarks& c) {
    auto levels = c.Content().host.water;
    std::stable_sort(levels.begin(), levels.end(),
                     [](const auto& a, const auto& b) { return a.depth < b.depth; });
    const LabelBand band = BandOf(c.Left(), c.Column().width, c.Sizes());
    std::vector<LeaderLabel> labels;
    std::vector<std::int32_t> lines;
    for (const auto& level : levels) {
        const ScaledDepth at = std::max<ScaledDepth>(level.depth, 0);
        if (!c.Covers(at)) {
            continue;
        }
        const std::int32_t y = c.Y(at);
        auto texts = LabelLines(c.Metrics(), band, level);
        const auto height = static_cast<std::int32_t>(texts.size()) * LineHeight(band.points);
        labels.push_back({y, y - kGap - height / 2, 0, std::move(texts)});
        lines.push_back(y);
    }
    PlaceLeaderLabels(c, band, labels, lines);
    for (const std::int32_t y : lines) {
        Triangle(c, c.Left() + kTriangles / 2, y);
    }
}

ScaledDepth GroundwaterReach(const ColumnFrame& frame) {
    const LabelBand band = BandOf(0, frame.width, frame.sizes);
    std::size_t lines = 0;
    for (const auto& level : frame.content.host.water) {
        lines += LabelLines(frame.metrics, band, level).size();
    }
    return LabelsReach(frame, lines, band.points);
}

}  // namespace lithonote::host
