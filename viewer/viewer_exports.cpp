// The viewer add-on's own exports: its column record, header and legend drawing, and the host
// callbacks only it keeps. Each forwards to the module's TViewerAddon through the guard; the
// window and column exports it shares with other add-ons forward to it as WindowAddon and
// ColumnAddon.
#include "interface/viewer_exports.h"
#include "common/exports/export_guard.h"
#include "viewer/viewer_addon.h"

using lithonote::GuardedExport;
using lithonote::kFalse;
using lithonote::Viewer;

lithonote::TUiAddon& lithonote::WindowAddon() {
    return Viewer();
}

lithonote::TColumnAddon& lithonote::ColumnAddon() {
    return Viewer();
}

LN_EXPORT void LN_STDCALL get_column(std::int32_t code, lithonote::TColumnDescription* column) {
    GuardedExport([&] { Viewer().GetColumn(code, column); });
}

LN_EXPORT std::int32_t LN_STDCALL draw_column_header(std::int32_t code,
                                                     lithonote::TDrawingContext* context,
                                                     std::int32_t width) {
    return GuardedExport(kFalse, [&] { return Viewer().DrawColumnHeader(code, context, width); });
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

LN_EXPORT void LN_STDCALL set_get_column_accesser(lithonote::GetColumnAccesser accesser) {
    GuardedExport([&] { Viewer().SetGetColumnAccesser(accesser); });
}

LN_EXPORT void LN_STDCALL set_output_language_accesser(lithonote::OutputLanguageAccesser accesser) {
    GuardedExport([&] { Viewer().SetOutputLanguageAccesser(accesser); });
}
