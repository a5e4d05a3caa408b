// Exports of the sheet add-on beyond the column add-ons' common ones: whether its column is
// shown, its width, and its title.
#pragma once
#include <cstdint>

#include "interface/abi.h"
#include "interface/column_addon_exports.h"

LN_EXPORT std::int32_t LN_STDCALL get_show();
LN_EXPORT void LN_STDCALL set_show(std::int32_t show);
// The display width (1/100 mm) while shown, else 0.
LN_EXPORT std::int32_t LN_STDCALL calc_width();
LN_EXPORT std::int32_t LN_STDCALL get_column_width(std::int32_t code);
// Writes the title and its NUL, 10 UTF-16 units; the buffer must hold them.
LN_EXPORT std::int32_t LN_STDCALL get_addon_title(char16_t* buffer);

namespace lithonote {
inline constexpr std::int32_t kAddonTitleUnits = 10;
using GetShowFn = decltype(&::get_show);
using SetShowFn = decltype(&::set_show);
using CalcWidthFn = decltype(&::calc_width);
using GetColumnWidthFn = decltype(&::get_column_width);
using GetAddonTitleFn = decltype(&::get_addon_title);
}  // namespace lithonote
