// The window add-ons' common exports, one set of objects for the editor, viewer and sheet:
// each forwards through the guard to the add-on's instance (WindowAddon), whose class says
// what differs.
#include "interface/ui_addon_exports.h"
#include "common/exports/export_guard.h"
#include "ui_addon/ui_addon.h"

using lithonote::GuardedExport;
using lithonote::kFalse;
using lithonote::WindowAddon;

LN_EXPORT void LN_STDCALL set_current_data(lithonote::TBoringData* data) {
    GuardedExport([&] { WindowAddon().SetCurrentData(data); });
}

LN_EXPORT std::int32_t LN_STDCALL get_menu(lithonote::THostMenu* menu,
                                           lithonote::MenuItemCreateCallback create_item,
                                           std::int32_t code) {
    return GuardedExport(kFalse, [&] { return WindowAddon().GetMenu(menu, create_item, code); });
}

LN_EXPORT std::int32_t LN_STDCALL on_menu(lithonote::THostMenuItem* item) {
    return GuardedExport(kFalse, [&] { return WindowAddon().OnMenu(item); });
}

LN_EXPORT std::int32_t LN_STDCALL show_setting(lithonote::TOwnerComponent* owner) {
    return GuardedExport(kFalse, [&] { return WindowAddon().ShowSetting(owner); });
}

LN_EXPORT std::int32_t LN_STDCALL get_setting(lithonote::TDwBasicJsonArray* settings) {
    return GuardedExport(kFalse, [&] { return WindowAddon().GetSetting(settings); });
}

LN_EXPORT std::int32_t LN_STDCALL build_setting(lithonote::TDwBasicJsonArray* settings) {
    return GuardedExport(kFalse, [&] { return WindowAddon().BuildSetting(settings); });
}

LN_EXPORT void LN_STDCALL set_data_accesser(lithonote::DataAccesser accesser) {
    GuardedExport([&] { WindowAddon().SetDataAccesser(accesser); });
}
