// Exports of the add-ons that contribute a depth-text column to a log host (viewer and sheet).
// A column code is the interface version code whose low byte is the column's index.
//
// The exports are listed once below, an entry each: X(lookup name, result, exported name,
// (parameters)). Of each entry LN_DECLARE_EXPORTS makes the prototype, the pointer type
// <lookup name>Fn and exports::<lookup name>, the name a host looks the export up by
// (interface/export_list.h).
#pragma once
#include <cstdint>

#include "interface/export_list.h"
#include "interface/host_callbacks.h"
#include "interface/ui_addon_exports.h"

// clang-format off
#define LN_COLUMN_ADDON_EXPORTS(X)                                                                 \
    X(IsDepthTextColumn, std::int32_t, is_depth_text_column, (std::int32_t code))                  \
    X(GetColumnCount, std::int32_t, get_column_count, ())                                          \
    /* Draws nothing: the host draws the depth texts. The two further values are not used. */      \
    X(DrawColumn, std::int32_t, draw_column, (std::int32_t code, void* unused1, void* unused2))    \
    /* The data type whose depth texts fill the column, 0 for a wrong code or column. */           \
    X(GetDataId, std::int32_t, get_data_id, (std::int32_t code))                                   \
    X(SetInfoAccesser, void, set_info_accesser, (lithonote::InfoAccesser accesser))                \
    X(SetUpdateView, void, set_update_view, (lithonote::UpdateViewCallback callback))
// clang-format on

LN_DECLARE_EXPORTS(LN_COLUMN_ADDON_EXPORTS)
