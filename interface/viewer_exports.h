// Exports of the viewer add-on beyond the column add-ons' common ones: the column record,
// header and legend drawing, and the host accessers it reads.
#pragma once
#include <cstdint>

#include "interface/abi.h"
#include "interface/column_addon_exports.h"
#include "interface/drawing.h"
#include "interface/host_string.h"

namespace lithonote {
// Filled by get_column; the host owns it.
struct TColumnDescription {
    std::int32_t InsertPosition;  // host column type of the column the text column follows
    HostString Caption;
    std::int32_t Width;  // 1/100 mm
    std::int32_t SecondWidth;
};
}  // namespace lithonote

LN_EXPORT void LN_STDCALL get_column(std::int32_t code, lithonote::TColumnDescription* column);
LN_EXPORT std::int32_t LN_STDCALL draw_column_header(std::int32_t code,
                                                     lithonote::TDrawingContext* context,
                                                     std::int32_t width);
// The legend's height (1/100 mm), 0 when nothing was drawn.
LN_EXPORT std::int32_t LN_STDCALL legend2(std::int32_t code, lithonote::TDrawingContext* context,
                                          std::int32_t x, std::int32_t y);
// size[0] width, size[1] height; true when a legend is shown.
LN_EXPORT std::int32_t LN_STDCALL get_legend_size(std::int32_t code,
                                                  lithonote::TDrawingContext* context,
                                                  std::int32_t* size);
LN_EXPORT std::int32_t LN_STDCALL on_tab_change();
LN_EXPORT void LN_STDCALL close_modeless(void* unused);
LN_EXPORT void LN_STDCALL on_depth_select(void* unused);
LN_EXPORT void LN_STDCALL set_get_column_accesser(lithonote::GetColumnAccesser accesser);
LN_EXPORT void LN_STDCALL set_output_language_accesser(lithonote::OutputLanguageAccesser accesser);

namespace lithonote {
using GetColumnFn = decltype(&::get_column);
using DrawColumnHeaderFn = decltype(&::draw_column_header);
using Legend2Fn = decltype(&::legend2);
using GetLegendSizeFn = decltype(&::get_legend_size);
using OnTabChangeFn = decltype(&::on_tab_change);
using CloseModelessFn = decltype(&::close_modeless);
using OnDepthSelectFn = decltype(&::on_depth_select);
using SetGetColumnAccesserFn = decltype(&::set_get_column_accesser);
using SetOutputLanguageAccesserFn = decltype(&::set_output_language_accesser);
}  // namespace lithonote
