// The columns of numbers at the layers' boundaries: 標高, 層厚 and 深度. Each number sits over
// its boundary's line, right-aligned; numbers of thin layers that would meet move apart on
// leaders to their boundaries, through a strip at the column's right (towards the log).
#include <algorithm>

#include "host/log/log_marks.h"

namespace lithonote::host {
namespace {

struct BoundaryText {
    ScaledDepth depth;
    std::u16string text;
};

void BoundaryColumn(ColumnMarks& c, const std::vector<BoundaryText>& boundaries) {
    const LabelBand band{c.Left(), c.Right(), true, Align::Right, c.Sizes().scale};
    std::vector<LeaderLabel> labels;
    std::vector<std::int32_t> lines;
    for (const auto& boundary : boundaries) {
        if (c.Shows(boundary.depth)) {
            const std::int32_t above = lines.empty() ? c.BodyTop() : lines.back();
            lines.push_back(c.Y(boundary.depth));
            labels.push_back(
                BoundaryLabel(c, band, lines.back(), lines.back() - above, boundary.text));
        }
    }
    PlaceLeaderLabels(c, band, labels, lines);
}

// Each layer's top and bottom.
template <typename Text>
std::vector<BoundaryText> LayerBoundaries(const LogContent& content, Text text) {
    std::vector<BoundaryText> boundaries;
    ScaledDepth top = 0;
    for (const auto& layer : content.host.layers) {
        boundaries.push_back({layer.bottom, text(top, layer.bottom)});
        top = std::max(top, layer.bottom);
    }
    return boundaries;
}

}  // namespace

void ElevationMarks(ColumnMarks& c) {
    const ScaledDepth collar = c.Content().host.collar_elevation.value_or(0);
    BoundaryColumn(c, LayerBoundaries(c.Content(), [&](ScaledDepth, ScaledDepth bottom) {
                       return DepthText(collar - bottom);
                   }));
}

void ThicknessMarks(ColumnMarks& c) {
    BoundaryColumn(c, LayerBoundaries(c.Content(), [](ScaledDepth top, ScaledDepth bottom) {
                       return DepthText(bottom - top);
                   }));
}

// The bottom depth of each layer, or of each of the add-on's rows when there are none.
void DepthMarks(ColumnMarks& c) {
    auto boundaries = LayerBoundaries(
        c.Content(), [](ScaledDepth, ScaledDepth bottom) { return DepthText(bottom); });
    if (boundaries.empty()) {
        for (const auto& row : c.Content().text_rows) {
            boundaries.push_back({row.depth, DepthText(row.depth)});
        }
    }
    BoundaryColumn(c, boundaries);
}

// Room for a number at every boundary.
ScaledDepth BoundariesReach(const ColumnFrame& frame) {
    const auto& content = frame.content;
    const std::size_t boundaries =
        content.host.layers.empty() ? content.text_rows.size() : content.host.layers.size();
    return LabelsReach(frame, boundaries + 1, frame.sizes.scale);
}

}  // namespace lithonote::host
