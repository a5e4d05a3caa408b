// 柱状図: each layer hatched by its group down to its bottom. A declared total depth that the
// layers run past is drawn as a double line (土質区分 names it).
#include <algorithm>

#include "host/log/log_marks.h"

namespace lithonote::host {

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

}  // namespace lithonote::host
