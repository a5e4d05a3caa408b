// The sheet add-on's own exports: whether its column is shown, its width and its title. Each
// forwards to the module's TSheetAddon through the guard; the window and column exports it
// shares with other add-ons forward to it as WindowAddon and ColumnAddon.
#include "interface/sheet_exports.h"
#include "common/exports/export_guard.h"
#include "sheet/sheet_addon.h"

using lithonote::GuardedExport;
using lithonote::kFalse;
using lithonote::Sheet;

lithonote::TUiAddon& lithonote::WindowAddon() {
    return Sheet();
}

lithonote::TColumnAddon& lithonote::ColumnAddon() {
    return Sheet();
}

LN_EXPORT std::int32_t LN_STDCALL get_show() {
    return GuardedExport(kFalse, [] { return Sheet().GetShow(); });
}

LN_EXPORT void LN_STDCALL set_show(std::int32_t show) {
    GuardedExport([&] { Sheet().SetShow(show); });
}

LN_EXPORT std::int32_t LN_STDCALL calc_width() {
    return GuardedExport(0, [] { return Sheet().CalcWidth(); });
}

LN_EXPORT std::int32_t LN_STDCALL get_column_width(std::int32_t code) {
    return GuardedExport(0, [&] { return Sheet().GetColumnWidth(code); });
}

LN_EXPORT std::int32_t LN_STDCALL get_addon_title(char16_t* buffer) {
    return GuardedExport(kFalse, [&] { return Sheet().GetAddonTitle(buffer); });
}
