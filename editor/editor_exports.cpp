// The editor add-on's exports: its menu entry and editing window, the write-back of the edited
// data into the host's, and the host callbacks it keeps. Each forwards to the module's
// TEditorAddon through the guard.
#include "interface/editor_exports.h"
#include "common/exports/export_guard.h"
#include "editor/editor_addon.h"

using lithonote::Editor;
using lithonote::GuardedExport;
using lithonote::kFalse;
using lithonote::kTrue;

LN_EXPORT void LN_STDCALL set_current_data(lithonote::TBoringData* data) {
    GuardedExport([&] { Editor().SetCurrentData(data); });
}

LN_EXPORT std::int32_t LN_STDCALL get_menu(lithonote::THostMenu* menu,
                                           lithonote::MenuItemCreateCallback create_item,
                                           std::int32_t code) {
    return GuardedExport(kFalse, [&] { return Editor().GetMenu(menu, create_item, code); });
}

LN_EXPORT std::int32_t LN_STDCALL on_menu(lithonote::THostMenuItem* item) {
    return GuardedExport(kFalse, [&] { return Editor().OnMenu(item); });
}

LN_EXPORT std::int32_t LN_STDCALL show_setting(lithonote::TOwnerComponent* owner) {
    return GuardedExport(kFalse, [&] { return Editor().ShowSetting(owner); });
}

LN_EXPORT std::int32_t LN_STDCALL get_setting(lithonote::TDwBasicJsonArray* settings) {
    return GuardedExport(kTrue, [&] { return Editor().GetEditorSetting(settings); });
}

LN_EXPORT std::int32_t LN_STDCALL build_setting(lithonote::TDwBasicJsonArray* settings) {
    return GuardedExport(kFalse, [&] { return Editor().BuildSetting(settings); });
}

LN_EXPORT std::int32_t LN_STDCALL data_update() {
    return GuardedExport(kTrue, [] { return Editor().DataUpdate(); });
}

LN_EXPORT void LN_STDCALL on_close() {
    GuardedExport([] { Editor().OnClose(); });
}

LN_EXPORT void LN_STDCALL set_data_accesser(lithonote::DataAccesser accesser) {
    GuardedExport([&] { Editor().SetDataAccesser(accesser); });
}
