// The viewer add-on's exports: its one depth-text column, header and legend drawing, the
// drawing settings, and the host callbacks it keeps. Each forwards to the module's
// TViewerAddon through the guard.
#include "interface/viewer_exports.h"
#include "common/exports/export_guard.h"
#include "viewer/viewer_addon.h"

using lithonote::GuardedExport;
using lithonote::kFalse;
using lithonote::Viewer;

LN_EXPORT void LN_STDCALL set_current_data(lithonote::TBoringData* data) {
    GuardedExport([&] { Viewer().SetCurrentData(data); });
}

LN_EXPORT std::int32_t LN_STDCALL get_menu(lithonote::THostMenu* menu,
                                           lithonote::MenuItemCreateCallback create_item,
                                           std::int32_t code) {
    return GuardedExport(kFalse, [&] { return Viewer().GetMenu(menu, create_item, code); });
}

LN_EXPORT std::int32_t LN_STDCALL on_menu(lithonote::THostMenuItem* item) {
    return GuardedExport(kFalse, [&] { return Viewer().OnMenu(item); });
}

LN_EXPORT std::int32_t LN_STDCALL show_setting(lithonote::TOwnerComponent* owner) {
    return GuardedExport(kFalse, [&] { return Viewer().ShowSetting(owner); });
}

LN_EXPORT std::int32_t LN_STDCALL get_setting(lithonote::TDwBasicJsonArray* settings) {
    return GuardedExport(kFalse, [&] { return Viewer().GetSetting(settings); });
}

LN_EXPORT std::int32_t LN_STDCALL build_setting(lithonote::TDwBasicJsonArray* settings) {
    return GuardedExport(kFalse, [&] { return Viewer().BuildSetting(settings); });
}

LN_EXPORT void LN_STDCALL get_column(std::int32_t code, lithonote::TColumnDescription* column) {
    GuardedExport([&] { Viewer().GetColumn(code, column); });
}

LN_EXPORT std::int32_t LN_STDCALL is_depth_text_column(std::int32_t code) {
    return GuardedExport(kFalse, [&] { return Viewer().IsDepthTextColumn(code); });
}

LN_EXPORT std::int32_t LN_STDCALL get_column_count() {
    return 1;
}

LN_EXPORT std::int32_t LN_STDCALL draw_column_header(std::int32_t code,
                                                     lithonote::TDrawingContext* context,
                                                     std::int32_t width) {
    return GuardedExport(kFalse, [&] { return Viewer().DrawColumnHeader(code, context, width); });
}

LN_EXPORT std::int32_t LN_STDCALL draw_column(std::int32_t code, void* /*unused1*/,
                                              void* /*unused2*/) {
    return GuardedExport(kFalse, [&] { return Viewer().DrawColumn(code); });
}

LN_EXPORT std::int32_t LN_STDCALL legend2(std::int32_t code, lithonote::TDrawingContext* context,
                                          std::int32_t x, std::int32_t y) {
    return GuardedExport(0, [&] { return Viewer().Legend2(code, context, x, y); });
}

LN_EXPORT std::int32_t LN_STDCALL get_legend_size(std::int32_t code,
                                                  lithonote::TDrawingContext* context,
                                                  std::int32_t* size) {
    return GuardedExport(kFalse, [&] { return Viewer().GetLegendSize(code, context, size); });
}

LN_EXPORT std::int32_t LN_STDCALL on_tab_change() {
    return 1;
}

LN_EXPORT void LN_STDCALL close_modeless(void* /*unused*/) {}

LN_EXPORT void LN_STDCALL on_depth_select(void* /*unused*/) {}

LN_EXPORT std::int32_t LN_STDCALL get_data_id(std::int32_t code) {
    return GuardedExport(0, [&] { return Viewer().GetDataId(code); });
}

LN_EXPORT void LN_STDCALL set_data_accesser(lithonote::DataAccesser accesser) {
    GuardedExport([&] { Viewer().SetDataAccesser(accesser); });
}

LN_EXPORT void LN_STDCALL set_info_accesser(lithonote::InfoAccesser accesser) {
    GuardedExport([&] { Viewer().SetInfoAccesser(accesser); });
}

LN_EXPORT void LN_STDCALL set_get_column_accesser(lithonote::GetColumnAccesser accesser) {
    GuardedExport([&] { Viewer().SetGetColumnAccesser(accesser); });
}

LN_EXPORT void LN_STDCALL set_update_view(lithonote::UpdateViewCallback callback) {
    GuardedExport([&] { Viewer().SetUpdateView(callback); });
}

LN_EXPORT void LN_STDCALL set_output_language_accesser(lithonote::OutputLanguageAccesser accesser) {
    GuardedExport([&] { Viewer().SetOutputLanguageAccesser(accesser); });
}
