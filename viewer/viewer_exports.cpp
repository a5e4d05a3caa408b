// The viewer add-on's exports: its one depth-text column, header and legend drawing, the
// drawing settings, and the host callbacks it keeps.
#include "interface/viewer_exports.h"
#include "common/text_column_data.h"
#include "common/version_code.h"
#include "viewer/column_drawing.h"
#include "viewer/menu_registration.h"
#include "viewer/view_setting_dialog.h"
#include "viewer/viewer_state.h"

using lithonote::kLogViewerCode;
using lithonote::Viewer;

namespace {

constexpr std::int32_t kTrue = 1;
constexpr std::int32_t kFalse = 0;
constexpr std::int32_t kConfirmed = 2;
constexpr char16_t kColumnCaption[] = u"追加テキストデータ";

bool VersionOk(std::int32_t code) {
    return lithonote::InVersionRange(code, kLogViewerCode);
}

bool ColumnZero(std::int32_t code) {
    return VersionOk(code) && lithonote::LowByte(static_cast<std::uint32_t>(code)) == 0;
}

}  // namespace

LN_EXPORT void LN_STDCALL set_current_data(lithonote::TBoringData* data) {
    Viewer().current.Set(data);
}

LN_EXPORT std::int32_t LN_STDCALL get_menu(lithonote::THostMenu* menu,
                                           lithonote::MenuItemCreateCallback create_item,
                                           std::int32_t code) {
    return lithonote::RegisterSettingsMenu(menu, create_item, code, kLogViewerCode) ? kTrue
                                                                                    : kFalse;
}

LN_EXPORT std::int32_t LN_STDCALL on_menu(lithonote::THostMenuItem* item) {
    if (!lithonote::IsSettingsMenuItem(item, kLogViewerCode)) {
        return kFalse;
    }
    auto& viewer = Viewer();
    return lithonote::EditViewerSettings(item->Owner(), viewer.get_column_accesser, viewer.settings)
               ? kConfirmed
               : kFalse;
}

LN_EXPORT std::int32_t LN_STDCALL show_setting(lithonote::TOwnerComponent* owner) {
    auto& viewer = Viewer();
    return lithonote::EditViewerSettings(owner, viewer.get_column_accesser, viewer.settings)
               ? kTrue
               : kFalse;
}

// A null container is a host error: nothing to read or add to, reported as false.
LN_EXPORT std::int32_t LN_STDCALL get_setting(lithonote::TDwBasicJsonArray* settings) {
    if (settings == nullptr) {
        return kFalse;
    }
    lithonote::ReadViewerSettings(*settings, Viewer().settings);
    return kTrue;
}

LN_EXPORT std::int32_t LN_STDCALL build_setting(lithonote::TDwBasicJsonArray* settings) {
    if (settings == nullptr) {
        return kFalse;
    }
    lithonote::BuildViewerSettings(*settings, Viewer().settings);
    return kTrue;
}

LN_EXPORT void LN_STDCALL get_column(std::int32_t code, lithonote::TColumnDescription* column) {
    if (!ColumnZero(code) || column == nullptr) {
        return;
    }
    const auto& settings = Viewer().settings;
    column->InsertPosition = settings.InsertPosition;
    column->Caption = kColumnCaption;
    column->Width = settings.Width;
    column->SecondWidth = settings.Width;
}

LN_EXPORT std::int32_t LN_STDCALL is_depth_text_column(std::int32_t code) {
    return ColumnZero(code) ? kTrue : kFalse;
}

LN_EXPORT std::int32_t LN_STDCALL get_column_count() {
    return 1;
}

LN_EXPORT std::int32_t LN_STDCALL draw_column_header(std::int32_t code,
                                                     lithonote::TDrawingContext* context,
                                                     std::int32_t width) {
    if (!VersionOk(code) || context == nullptr) {
        return kFalse;
    }
    context->Surface().StyleSelector().SelectStyle(lithonote::kStyleLines);
    if (!ColumnZero(code)) {
        return kFalse;
    }
    auto& viewer = Viewer();
    return lithonote::DrawColumnHeader(*context, width, viewer.current.WorkingCopy(),
                                       viewer.OutputLanguage())
               ? kTrue
               : kFalse;
}

LN_EXPORT std::int32_t LN_STDCALL draw_column(std::int32_t code, void* /*unused1*/,
                                              void* /*unused2*/) {
    return ColumnZero(code) ? kTrue : kFalse;
}

LN_EXPORT std::int32_t LN_STDCALL legend2(std::int32_t code, lithonote::TDrawingContext* context,
                                          std::int32_t x, std::int32_t y) {
    if (static_cast<std::uint32_t>(code) != kLogViewerCode || context == nullptr) {
        return 0;
    }
    auto& viewer = Viewer();
    return lithonote::DrawLegend(*context, x, y, viewer.current.WorkingCopy(), viewer.settings,
                                 [&viewer] { return viewer.OutputLanguage(); });
}

LN_EXPORT std::int32_t LN_STDCALL get_legend_size(std::int32_t code,
                                                  lithonote::TDrawingContext* context,
                                                  std::int32_t* size) {
    if (static_cast<std::uint32_t>(code) != kLogViewerCode || context == nullptr) {
        return kFalse;
    }
    auto& viewer = Viewer();
    return lithonote::LegendSize(*context, size, viewer.current.WorkingCopy(), viewer.settings)
               ? kTrue
               : kFalse;
}

LN_EXPORT std::int32_t LN_STDCALL on_tab_change() {
    return 1;
}

LN_EXPORT void LN_STDCALL close_modeless(void* /*unused*/) {}

LN_EXPORT void LN_STDCALL on_depth_select(void* /*unused*/) {}

LN_EXPORT std::int32_t LN_STDCALL get_data_id(std::int32_t code) {
    return ColumnZero(code) ? static_cast<std::int32_t>(lithonote::kTextColumnDataCode) : 0;
}

LN_EXPORT void LN_STDCALL set_data_accesser(lithonote::DataAccesser accesser) {
    Viewer().data_accesser = accesser;
}

LN_EXPORT void LN_STDCALL set_info_accesser(lithonote::InfoAccesser accesser) {
    Viewer().info_accesser = accesser;
}

LN_EXPORT void LN_STDCALL set_get_column_accesser(lithonote::GetColumnAccesser accesser) {
    Viewer().get_column_accesser = accesser;
}

LN_EXPORT void LN_STDCALL set_update_view(lithonote::UpdateViewCallback callback) {
    Viewer().update_view = callback;
}

LN_EXPORT void LN_STDCALL set_output_language_accesser(lithonote::OutputLanguageAccesser accesser) {
    Viewer().output_language_accesser = accesser;
}
