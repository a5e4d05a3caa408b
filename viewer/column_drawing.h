// What the viewer add-on draws on the host's log itself: its column's header and the legend
// of the judgement table. Everything goes through the host's drawing context and surface.
#pragma once
#include <cstdint>
#include <functional>

#include "common/text_column_data.h"
#include "interface/drawing.h"
#include "viewer/viewer_settings.h"

namespace lithonote {

// The header text, spaced for the form, centred on the column 1 mm below its top.
bool DrawColumnHeader(TDrawingContext& context, std::int32_t column_width,
                      const TTextColumnData& data, std::int32_t language);

// Draws the legend with its top-left corner at (x, y); the height used, or 0 when it is off
// or the data has no rows. The language is asked only for a legend that is drawn.
std::int32_t DrawLegend(TDrawingContext& context, std::int32_t x, std::int32_t y,
                        const TTextColumnData& data, const TViewerSettings& settings,
                        const std::function<std::int32_t()>& language);

// size[0] width and size[1] height of the legend (0 and 0 when it is off); whether it is shown.
bool LegendSize(TDrawingContext& context, std::int32_t* size, const TTextColumnData& data,
                const TViewerSettings& settings);

}  // namespace lithonote
