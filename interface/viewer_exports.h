// Exports of the viewer add-on beyond the column add-ons' common ones: the column record,
// header and legend drawing, and the host accessers it reads.
//
// The exports are listed once below, an entry each: X(lookup name, result, exported name,
// (parameters)). Of each entry LN_DECLARE_EXPORTS makes the prototype, the pointer type
// <lookup name>Fn and exports::<lookup name>, the name a host looks the export up by
// (interface/export_list.h).
#pragma once
#include <cstdint>

#include "interface/column_addon_exports.h"
#include "interface/drawing.h"
#include "interface/export_list.h"
#include "abi/host_string.h"

namespace lithonote {
// Filled by get_column; the host owns it.
struct TColumnDescription {
    std::int32_t InsertPosition;  // host column type of the column the text column follows
    HostString Caption;
    std::int32_t Width;  // 1/100 mm
    std::int32_t SecondWidth;
};
}  // namespace lithonote

// clang-format off
#define LN_VIEWER_EXPORTS(X)                                                                       \
    X(GetColumn, void, get_column, (std::int32_t code, lithonote::TColumnDescription* column))     \
    X(DrawColumnHeader, std::int32_t, draw_column_header,                                          \
      (std::int32_t code, lithonote::TDrawingContext* context, std::int32_t width))                \
    /* The legend's height (1/100 mm), 0 when nothing was drawn. */                                \
    X(Legend2, std::int32_t, legend2,                                                              \
      (std::int32_t code, lithonote::TDrawingContext* context, std::int32_t x, std::int32_t y))    \
    /* size[0] width, size[1] height; true when a legend is shown. */                              \
    X(GetLegendSize, std::int32_t, get_legend_size,                                                \
      (std::int32_t code, lithonote::TDrawingContext* context, std::int32_t* size))                \
    X(OnTabChange, std::int32_t, on_tab_change, ())                                                \
    X(CloseModeless, void, close_modeless, (void* unused))                                         \
    X(OnDepthSelect, void, on_depth_select, (void* unused))                                        \
    X(SetGetColumnAccesser, void, set_get_column_accesser,                                         \
      (lithonote::GetColumnAccesser accesser))                                                     \
    X(SetOutputLanguageAccesser, void, set_output_language_accesser,                               \
      (lithonote::OutputLanguageAccesser accesser))
// clang-format on

LN_DECLARE_EXPORTS(LN_VIEWER_EXPORTS)
