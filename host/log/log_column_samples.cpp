// 試料採取: each sample's stretch marked by a bracket at the column's left, from its top to its
// bottom depth, and beside it its number, its depths and how it was taken; 室内試験: the tests each
// sample went to, at the sample's depth. Labels that crowd move apart on leaders to the middle of
// their samples.
#include <algorithm>

#include "host/log/log_marks.h"

namespace lithonote::host {
namespace {

constexpr std::int32_t kSpine = 60;         // the bracket's upright, from the column's left
constexpr std::int32_t kTick = 60;          // its ends, towards the labels
constexpr std::int32_t kSampleStrip = 150;  // the bracket and the leaders, left of the labels

// Leaders end on the bracket's upright.
LabelBand BandOf(std::int32_t left, std::int32_t width, std::int32_t points) {
    return {left, left + width, false, Align::Left, points, kSampleStrip, kSpine};
}

// The sample's number, its depths ("1.15～1.45"; on lines of their own where the line is too
// narrow, the top's with the wave dash where it fits, the bracket saying the rest) and how it
// was taken.
std::vector<std::u16string> SampleLines(const Sample& sample, const LabelBand& band,
                                        const TextMetrics& metrics) {
    const std::int32_t width = band.TextWidth();
    const auto fits = [&](const std::u16string& text) {
        return metrics.Width(text, band.points) <= width;
    };
    const std::u16string top = DepthText(sample.top);
    const std::u16string bottom = DepthText(sample.bottom);
    std::vector<std::u16string> texts{sample.number, top + u"～" + bottom, sample.method};
    if (!fits(texts[1])) {
        texts[1] = fits(top + u"～") ? top + u"～" : top;
        texts.insert(texts.begin() + 2, bottom);
    }
    std::vector<std::u16string> lines;
    for (const auto& text : texts) {
        for (auto& line : text.empty() ? std::vector<std::u16string>{}
                                       : WrapText(text, width, band.points, metrics)) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

std::vector<std::u16string> TestLines(const Sample& sample, const LabelBand& band,
                                      const TextMetrics& metrics) {
    return WrapList(sample.tests, band.TextWidth(), band.points, metrics);
}

// A label beside its sample: in the middle of its stretch, free to move inside it.
LeaderLabel SampleLabel(const ColumnMarks& c, const Sample& sample,
                        std::vector<std::u16string> lines, std::int32_t points) {
    const auto height = static_cast<std::int32_t>(lines.size()) * LineHeight(points);
    const std::int32_t top = c.Y(sample.top);
    const std::int32_t bottom = c.Y(sample.bottom);
    const std::int32_t middle = (top + bottom) / 2;
    return {middle, middle, std::max(0, (bottom - top - height) / 2), std::move(lines)};
}

void Bracket(ColumnMarks& c, const Sample& sample) {
    const std::int32_t x = c.Left() + kSpine;
    if (const auto span = c.Span(sample.top, sample.bottom)) {
        c.Line(x, span->first, x, span->second);
    }
    if (c.Covers(sample.top)) {
        c.Line(x, c.Y(sample.top), x + kTick, c.Y(sample.top));
    }
    if (c.Shows(sample.bottom) && sample.bottom > sample.top) {
        c.Line(x, c.Y(sample.bottom), x + kTick, c.Y(sample.bottom));
    }
}

// The samples whose middles the page covers, each labelled by its lines.
template <typename Lines>
void SampleLabels(ColumnMarks& c, Lines lines_of, bool brackets) {
    const LabelBand band = BandOf(c.Left(), c.Column().width, c.Sizes().scale);
    std::vector<LeaderLabel> labels;
    for (const auto& sample : c.Content().host.samples) {
        if (brackets) {
            Bracket(c, sample);
        }
        auto lines = lines_of(sample, band, c.Metrics());
        if (!lines.empty() && c.Covers((sample.top + sample.bottom) / 2)) {
            labels.push_back(SampleLabel(c, sample, std::move(lines), band.points));
        }
    }
    PlaceLeaderLabels(c, band, labels);
}

template <typename Lines>
ScaledDepth SamplesReach(const ColumnFrame& frame, Lines lines_of) {
    const LabelBand band = BandOf(0, frame.width, frame.sizes.scale);
    std::size_t lines = 0;
    for (const auto& sample : frame.content.host.samples) {
        lines += lines_of(sample, band, frame.metrics).size();
    }
    return LabelsReach(frame, lines, band.points);
}

}  // namespace

void SampleMarks(ColumnMarks& c) {
    SampleLabels(c, SampleLines, true);
}

ScaledDepth SampleReach(const ColumnFrame& frame) {
    return SamplesReach(frame, SampleLines);
}

void LabTestMarks(ColumnMarks& c) {
    SampleLabels(c, TestLines, false);
}

ScaledDepth LabTestsReach(const ColumnFrame& frame) {
    return SamplesReach(frame, TestLines);
}

}  // namespace lithonote::host
