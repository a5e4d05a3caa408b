// Exports of the sheet add-on beyond the column add-ons' common ones: whether its column is
// shown, its width, and its title.
//
// The exports are listed once below, an entry each: X(lookup name, result, exported name,
// (parameters)). Of each entry LN_DECLARE_EXPORTS makes the prototype, the pointer type
// <lookup name>Fn and exports::<lookup name>, the name a host looks the export up by
// (interface/export_list.h).
#pragma once
#include <cstdint>

#include "interface/column_addon_exports.h"
#include "interface/export_list.h"

namespace lithonote {
inline constexpr std::int32_t kAddonTitleUnits = 10;
}  // namespace lithonote

// clang-format off
#define LN_SHEET_EXPORTS(X)                                                                        \
    X(GetShow, std::int32_t, get_show, ())                                                         \
    X(SetShow, void, set_show, (std::int32_t show))                                                \
    /* The display width (1/100 mm) while shown, else 0. */                                        \
    X(CalcWidth, std::int32_t, calc_width, ())                                                     \
    X(GetColumnWidth, std::int32_t, get_column_width, (std::int32_t code))                         \
    /* Writes the title and its NUL, kAddonTitleUnits UTF-16 units; the buffer must hold them. */  \
    X(GetAddonTitle, std::int32_t, get_addon_title, (char16_t* buffer))
// clang-format on

LN_DECLARE_EXPORTS(LN_SHEET_EXPORTS)
