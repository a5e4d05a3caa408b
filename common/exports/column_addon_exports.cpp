// The column add-ons' common exports, one set of objects for the viewer and the sheet: each
// forwards through the guard to the add-on's instance (ColumnAddon).
#include "interface/column_addon_exports.h"
#include "common/exports/export_guard.h"
#include "ui_addon/column_addon.h"

using lithonote::ColumnAddon;
using lithonote::GuardedExport;
using lithonote::kFalse;

LN_EXPORT std::int32_t LN_STDCALL is_depth_text_column(std::int32_t code) {
    return GuardedExport(kFalse, [&] { return ColumnAddon().IsDepthTextColumn(code); });
}

LN_EXPORT std::int32_t LN_STDCALL get_column_count() {
    return 1;
}

LN_EXPORT std::int32_t LN_STDCALL draw_column(std::int32_t code, void* /*unused1*/,
                                              void* /*unused2*/) {
    return GuardedExport(kFalse, [&] { return ColumnAddon().DrawColumn(code); });
}

LN_EXPORT std::int32_t LN_STDCALL get_data_id(std::int32_t code) {
    return GuardedExport(0, [&] { return ColumnAddon().GetDataId(code); });
}

LN_EXPORT void LN_STDCALL set_info_accesser(lithonote::InfoAccesser accesser) {
    GuardedExport([&] { ColumnAddon().SetInfoAccesser(accesser); });
}

LN_EXPORT void LN_STDCALL set_update_view(lithonote::UpdateViewCallback callback) {
    GuardedExport([&] { ColumnAddon().SetUpdateView(callback); });
}
