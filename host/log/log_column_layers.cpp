// The columns of the layers: 柱状図 (each layer hatched by its group) and 土質区分 (each
// layer's name), and the add-on's text column, whose rows are intervals as the layers are.
// A declared total depth that the layers run past is marked in both.
#include <algorithm>

#include "host/log/log_marks.h"

namespace lithonote::host {
namespace {

// A narrow column (the viewer's) keeps most of its width for its texts.
LabelBand BandOf(std::int32_t left, std::int32_t width, std::int32_t points) {
    return {left, left + width, false, Align::Centre, points, std::min(kStrip, width / 4)};
}

std::vector<TextRow> Names(const LogContent& content) {
    std::vector<TextRow> names;
    for (const auto& layer : content.host.layers) {
        names.push_back({layer.bottom, layer.name});
    }
    if (const auto declared = OverrunDepth(content)) {
        names.push_back({*declared, DeclaredDepthText(*declared)});
    }
    return names;
}

// The texts of intervals, each in the middle of its part of the page, wrapped to the column;
// one too thin for its text goes under it on a leader. A line at each interval's bottom, and
// at the depths of the extra labels, which sit over their lines.
void IntervalTexts(ColumnMarks& c, const std::vector<TextRow>& rows, std::int32_t points,
                   const std::vector<TextRow>& extra = {}) {
    const LabelBand band = BandOf(c.Left(), c.Column().width, points);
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
    auto names = Names(c.Content());
    std::vector<TextRow> extra;
    if (OverrunDepth(c.Content())) {
        extra.push_back(std::move(names.back()));
        names.pop_back();
    }
    IntervalTexts(c, names, c.Sizes().cell, extra);
}

ScaledDepth SoilNamesReach(const ColumnFrame& frame) {
    const LabelBand band = BandOf(0, frame.width, frame.sizes.cell);
    std::size_t lines = 0;
    for (const auto& name : Names(frame.content)) {
        lines += WrapText(name.text, band.TextWidth(), band.points, frame.metrics).size();
    }
    return LabelsReach(frame, lines, band.points);
}

void TextColumnMarks(ColumnMarks& c) {
    IntervalTexts(c, c.Content().text_rows, c.Sizes().text);
}

}  // namespace lithonote::host
