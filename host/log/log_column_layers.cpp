// The columns of the layers: 柱状図 (each layer hatched by its group) and 土質区分 (each
// layer's name), and the add-on's text column, whose rows are intervals as the layers are.
// A declared total depth that the layers run past is marked in both.
#include <algorithm>

#include "host/log/log_marks.h"

namespace lithonote::host {
namespace {

// The texts of intervals, each in the middle of its part of the page, wrapped to the column;
// one too thin for its text goes under it on a leader. A line at each interval's bottom, and
// at the depths of the extra labels, which sit over their lines.
void IntervalTexts(ColumnMarks& c, const std::vector<TextRow>& rows, std::int32_t points,
                   const std::vector<TextRow>& extra = {}) {
    const std::int32_t strip = std::min(kStrip, c.Column().width / 4);
    const LabelBand band{c.Left(), c.Right(), false, Align::Centre, points, strip};
    std::vector<LeaderLabel> labels;
    std::vector<std::int32_t> lines;
    ScaledDepth top = 0;
    for (const auto& row : rows) {
        const auto span = c.Span(top, row.depth);
        if (span && !row.text.empty()) {
            labels.push_back(IntervalLabel(c, band, span->first, span->second, row.text));
        }
        if (c.Shows(row.depth)) {
            lines.push_back(c.Y(row.depth));
        }
        top = std::max(top, row.depth);
    }
    for (const auto& row : extra) {
        if (c.Shows(row.depth)) {
            lines.push_back(c.Y(row.depth));
            labels.push_back(
                BoundaryLabel(c, band, lines.back(), lines.back() - c.BodyTop(), row.text));
        }
    }
    PlaceLeaderLabels(c, band, labels, lines);
}

}  // namespace

std::optional<ScaledDepth> OverrunDepth(const LogContent& content) {
    const auto& layers = content.host.layers;
    const auto declared = content.host.declared_depth;
    if (!declared || layers.empty() || layers.back().bottom <= *declared) {
        return std::nullopt;
    }
    return declared;
}

std::u16string DeclaredDepthText(ScaledDepth depth) {
    return u"総掘進長 " + DepthText(depth) + u"\u00A0m";
}

void SoilColumnMarks(ColumnMarks& c) {
    ScaledDepth top = 0;
    for (const auto& layer : c.Content().host.layers) {
        if (const auto span = c.Span(top, layer.bottom)) {
            LogMark fill{MarkKind::Pattern, c.Left(), span->first, c.Right(), span->second};
            fill.group = layer.group;
            c.Add(std::move(fill));
        }
        if (c.Shows(layer.bottom)) {
            c.Line(c.Left(), c.Y(layer.bottom), c.Right(), c.Y(layer.bottom));
        }
        top = std::max(top, layer.bottom);
    }
    if (const auto declared = OverrunDepth(c.Content()); declared && c.Shows(*declared)) {
        // Twice, a hair apart: it stands out from the boundaries.
        for (const std::int32_t offset : {-kGap / 2, kGap / 2}) {
            c.Line(c.Left(), c.Y(*declared) + offset, c.Right(), c.Y(*declared) + offset);
        }
    }
}

void SoilNameMarks(ColumnMarks& c) {
    std::vector<TextRow> names;
    for (const auto& layer : c.Content().host.layers) {
        names.push_back({layer.bottom, layer.name});
    }
    std::vector<TextRow> extra;
    if (const auto declared = OverrunDepth(c.Content())) {
        extra.push_back({*declared, DeclaredDepthText(*declared)});
    }
    IntervalTexts(c, names, c.Sizes().cell, extra);
}

void TextColumnMarks(ColumnMarks& c) {
    IntervalTexts(c, c.Content().text_rows, c.Sizes().text);
}

}  // namespace lithonote::host
