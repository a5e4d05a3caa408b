// Exports of the add-ons that contribute a depth-text column to a log host (viewer and sheet).
// A column code is the interface version code whose low byte is the column's index.
#pragma once
#include <cstdint>

#include "interface/abi.h"
#include "interface/host_callbacks.h"
#include "interface/ui_addon_exports.h"

LN_EXPORT std::int32_t LN_STDCALL is_depth_text_column(std::int32_t code);
LN_EXPORT std::int32_t LN_STDCALL get_column_count();
// Draws nothing: the host draws the depth texts. The two further values are not used.
LN_EXPORT std::int32_t LN_STDCALL draw_column(std::int32_t code, void* unused1, void* unused2);
// The data type whose depth texts fill the column, 0 for a wrong code or column.
LN_EXPORT std::int32_t LN_STDCALL get_data_id(std::int32_t code);
LN_EXPORT void LN_STDCALL set_info_accesser(lithonote::InfoAccesser accesser);
LN_EXPORT void LN_STDCALL set_update_view(lithonote::UpdateViewCallback callback);

namespace lithonote {
using IsDepthTextColumnFn = decltype(&::is_depth_text_column);
using GetColumnCountFn = decltype(&::get_column_count);
using DrawColumnFn = decltype(&::draw_column);
using GetDataIdFn = decltype(&::get_data_id);
using SetInfoAccesserFn = decltype(&::set_info_accesser);
using SetUpdateViewFn = decltype(&::set_update_view);
}  // namespace lithonote
