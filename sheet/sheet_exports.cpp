// The sheet add-on's exports: one depth-text column that the host draws, whether it is shown,
// its width and the width dialog. Each forwards to the module's TSheetAddon through the guard.
#include "interface/sheet_exports.h"
#include "common/exports/export_guard.h"
#include "sheet/sheet_addon.h"

using lithonote::GuardedExport;
using lithonote::kFalse;
using lithonote::Sheet;

LN_EXPORT void LN_STDCALL set_current_data(lithonote::TBoringData* data) {
    GuardedExport([&] { Sheet().SetCurrentData(data); });
}

LN_EXPORT std::int32_t LN_STDCALL get_menu(lithonote::THostMenu* menu,
                                           lithonote::MenuItemCreateCallback create_item,
                                           std::int32_t code) {
    return GuardedExport(kFalse, [&] { return Sheet().GetMenu(menu, create_item, code); });
}

LN_EXPORT std::int32_t LN_STDCALL on_menu(lithonote::THostMenuItem* item) {
    return GuardedExport(kFalse, [&] { return Sheet().OnMenu(item); });
}

LN_EXPORT std::int32_t LN_STDCALL show_setting(lithonote::TOwnerComponent* owner) {
    return GuardedExport(kFalse, [&] { return Sheet().ShowSetting(owner); });
}

LN_EXPORT std::int32_t LN_STDCALL get_setting(lithonote::TDwBasicJsonArray* settings) {
    return GuardedExport(kFalse, [&] { return Sheet().GetSetting(settings); });
}

LN_EXPORT std::int32_t LN_STDCALL build_setting(lithonote::TDwBasicJsonArray* settings) {
    return GuardedExport(kFalse, [&] { return Sheet().BuildSetting(settings); });
}

LN_EXPORT std::int32_t LN_STDCALL is_depth_text_column(std::int32_t code) {
    return GuardedExport(kFalse, [&] { return Sheet().IsDepthTextColumn(code); });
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

LN_EXPORT std::int32_t LN_STDCALL get_column_count() {
    return 1;
}

LN_EXPORT std::int32_t LN_STDCALL draw_column(std::int32_t code, void* /*unused1*/,
                                              void* /*unused2*/) {
    return GuardedExport(kFalse, [&] { return Sheet().DrawColumn(code); });
}

LN_EXPORT std::int32_t LN_STDCALL get_addon_title(char16_t* buffer) {
    return GuardedExport(kFalse, [&] { return Sheet().GetAddonTitle(buffer); });
}

LN_EXPORT std::int32_t LN_STDCALL get_data_id(std::int32_t code) {
    return GuardedExport(0, [&] { return Sheet().GetDataId(code); });
}

LN_EXPORT void LN_STDCALL set_data_accesser(lithonote::DataAccesser accesser) {
    GuardedExport([&] { Sheet().SetDataAccesser(accesser); });
}

LN_EXPORT void LN_STDCALL set_info_accesser(lithonote::InfoAccesser accesser) {
    GuardedExport([&] { Sheet().SetInfoAccesser(accesser); });
}

LN_EXPORT void LN_STDCALL set_update_view(lithonote::UpdateViewCallback callback) {
    GuardedExport([&] { Sheet().SetUpdateView(callback); });
}
