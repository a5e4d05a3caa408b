// The columns of texts over stretches of the boring: 土質区分 (each layer's name, and 2.10's
// second soil under it), 色調, 相対密度・相対稠度 and the add-on's text column. Each text sits in
// the middle of its stretch's part of the page, wrapped to the column; one too thin for its text
// goes under it on a leader. A rule closes each stretch. A declared total depth that the layers
// run past is named at its line in 土質区分.
#include <algorithm>

#include "host/log/log_marks.h"

namespace lithonote::host {
namespace {

// A narrow column (the viewer's, 色調) keeps most of its width for its texts: two characters of
// 9 points on a line in 9 mm.
LabelBand BandOf(std::int32_t left, std::int32_t width, std::int32_t points) {
    return {left, left + width, false, Align::Centre, points, std::min(kStrip, width / 6)};
}

// Stretches from bottom depths: each from where the one before it ended.
std::vector<IntervalValue> FromBottoms(const std::vector<TextRow>& rows) {
    std::vector<IntervalValue> stretches;
    ScaledDepth top = 0;
    for (const auto& row : rows) {
        stretches.push_back({top, row.depth, row.text});
        top = std::max(top, row.depth);
    }
    return stretches;
}

std::vector<IntervalValue> LayerNames(const LogContent& content) {
    std::vector<IntervalValue> names;
    ScaledDepth top = 0;
    for (const auto& layer : content.host.layers) {
        const bool second = !layer.second_name.empty();
        names.push_back(
            {top, layer.bottom, layer.name + (second ? u"\n" : u"") + layer.second_name});
        top = std::max(top, layer.bottom);
    }
    return names;
}

std::vector<TextRow> DeclaredDepth(const LogContent& content) {
    const auto declared = OverrunDepth(content);
    return declared ? std::vector<TextRow>{{*declared, DeclaredDepthText(*declared)}}
                    : std::vector<TextRow>{};
}

}  // namespace

std::vector<Box> IntervalTexts(PageBuilder& c, const LabelBand& band,
                               const std::vector<IntervalValue>& stretches,
                               const std::vector<TextRow>& extra) {
    std::vector<LeaderLabel> labels;
    std::vector<std::int32_t> rules;
    ScaledDepth above = 0;  // where the stretch above ended
    for (const auto& stretch : stretches) {
        const auto span = c.Span(stretch.top, stretch.bottom);
        if (span && !stretch.text.empty()) {
            labels.push_back(IntervalLabel(c, band, span->first, span->second, stretch.text));
        }
        // A stretch that does not start where the one above ended is closed at its top too.
        if (stretch.top != above && c.Shows(stretch.top)) {
            rules.push_back(c.Y(stretch.top));
        }
        if (c.Shows(stretch.bottom)) {
            rules.push_back(c.Y(stretch.bottom));
        }
        above = std::max(above, stretch.bottom);
    }
    for (const auto& row : extra) {
        if (c.Shows(row.depth)) {
            rules.push_back(c.Y(row.depth));
            labels.push_back(
                BoundaryLabel(c, band, rules.back(), rules.back() - c.BodyTop(), row.text));
        }
    }
    return PlaceLeaderLabels(c, band, labels, rules);
}

void IntervalColumn(ColumnMarks& c, const std::vector<IntervalValue>& stretches,
                    std::int32_t points, const std::vector<TextRow>& extra) {
    IntervalTexts(c, BandOf(c.Left(), c.Column().width, points), stretches, extra);
}

ScaledDepth IntervalsReach(const ColumnFrame& frame, const std::vector<IntervalValue>& stretches,
                           std::int32_t points) {
    const LabelBand band = BandOf(0, frame.width, points);
    std::size_t lines = 0;
    for (const auto& stretch : stretches) {
        lines += WrapList(stretch.text, band.TextWidth(), points, frame.metrics).size();
    }
    return LabelsReach(frame, lines, points);
}

void SoilNameMarks(ColumnMarks& c) {
    IntervalColumn(c, LayerNames(c.Content()), c.Sizes().cell, DeclaredDepth(c.Content()));
}

ScaledDepth SoilNamesReach(const ColumnFrame& frame) {
    auto names = LayerNames(frame.content);
    for (const auto& row : DeclaredDepth(frame.content)) {
        names.push_back({row.depth, row.depth, row.text});
    }
    return IntervalsReach(frame, names, frame.sizes.cell);
}

void ColourMarks(ColumnMarks& c) {
    IntervalColumn(c, c.Content().host.colours, c.Sizes().cell);
}

ScaledDepth ColoursReach(const ColumnFrame& frame) {
    return IntervalsReach(frame, frame.content.host.colours, frame.sizes.cell);
}

void DensityMarks(ColumnMarks& c) {
    IntervalColumn(c, c.Content().host.densities, c.Sizes().cell);
}

ScaledDepth DensitiesReach(const ColumnFrame& frame) {
    return IntervalsReach(frame, frame.content.host.densities, frame.sizes.cell);
}

void TextColumnMarks(ColumnMarks& c) {
    IntervalColumn(c, FromBottoms(c.Content().text_rows), c.Sizes().text);
}

}  // namespace lithonote::host
