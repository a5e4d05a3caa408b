// The sheet add-on's exports: one depth-text column that the host draws, whether it is shown,
// its width and the width dialog.
#include <algorithm>

#include "common/text_column_data.h"
#include "common/version_code.h"
#include "interface/sheet_exports.h"
#include "sheet/pavo_setting_dialog.h"
#include "sheet/sheet_settings.h"
#include "viewer/current_data.h"
#include "viewer/menu_registration.h"

namespace {

using lithonote::kSecondLogHostCode;

constexpr std::int32_t kTrue = 1;
constexpr std::int32_t kFalse = 0;
constexpr std::int32_t kShown = 2;
constexpr char16_t kAddonTitle[] = u"追加テキストデータ";

struct TSheetState {
    lithonote::TCurrentData current;
    lithonote::TSheetSettings settings;
    lithonote::DataAccesser data_accesser = nullptr;
    lithonote::InfoAccesser info_accesser = nullptr;
    lithonote::UpdateViewCallback update_view = nullptr;
};

TSheetState& Sheet() {
    static TSheetState state;
    return state;
}

bool ColumnZero(std::int32_t code) {
    return lithonote::InVersionRange(code, kSecondLogHostCode) &&
           lithonote::LowByte(static_cast<std::uint32_t>(code)) == 0;
}

bool ExactCode(std::int32_t code) {
    return static_cast<std::uint32_t>(code) == kSecondLogHostCode;
}

}  // namespace

LN_EXPORT void LN_STDCALL set_current_data(lithonote::TBoringData* data) {
    Sheet().current.Set(data);
}

LN_EXPORT std::int32_t LN_STDCALL get_menu(lithonote::THostMenu* menu,
                                           lithonote::MenuItemCreateCallback create_item,
                                           std::int32_t code) {
    return lithonote::RegisterSettingsMenu(menu, create_item, code, kSecondLogHostCode) ? kTrue
                                                                                        : kFalse;
}

LN_EXPORT std::int32_t LN_STDCALL on_menu(lithonote::THostMenuItem* item) {
    if (!lithonote::IsSettingsMenuItem(item, kSecondLogHostCode)) {
        return kFalse;
    }
    lithonote::EditSheetWidth(item->Owner(), Sheet().settings);
    return kShown;
}

LN_EXPORT std::int32_t LN_STDCALL show_setting(lithonote::TOwnerComponent* owner) {
    lithonote::EditSheetWidth(owner, Sheet().settings);
    return kTrue;
}

// A null container is a host error: nothing to read or add to, reported as false.
LN_EXPORT std::int32_t LN_STDCALL get_setting(lithonote::TDwBasicJsonArray* settings) {
    if (settings == nullptr) {
        return kFalse;
    }
    lithonote::ReadSheetSettings(*settings, Sheet().settings);
    return kTrue;
}

LN_EXPORT std::int32_t LN_STDCALL build_setting(lithonote::TDwBasicJsonArray* settings) {
    if (settings == nullptr) {
        return kFalse;
    }
    lithonote::BuildSheetSettings(*settings, Sheet().settings);
    return kTrue;
}

LN_EXPORT std::int32_t LN_STDCALL is_depth_text_column(std::int32_t code) {
    return ColumnZero(code) ? kTrue : kFalse;
}

LN_EXPORT std::int32_t LN_STDCALL get_show() {
    return Sheet().settings.Show ? kTrue : kFalse;
}

LN_EXPORT void LN_STDCALL set_show(std::int32_t show) {
    Sheet().settings.Show = show != 0;
}

LN_EXPORT std::int32_t LN_STDCALL calc_width() {
    return Sheet().settings.ShownWidth();
}

LN_EXPORT std::int32_t LN_STDCALL get_column_width(std::int32_t code) {
    return ExactCode(code) ? Sheet().settings.ShownWidth() : 0;
}

LN_EXPORT std::int32_t LN_STDCALL get_column_count() {
    return 1;
}

LN_EXPORT std::int32_t LN_STDCALL draw_column(std::int32_t code, void* /*unused1*/,
                                              void* /*unused2*/) {
    return ExactCode(code) ? kTrue : kFalse;
}

LN_EXPORT std::int32_t LN_STDCALL get_addon_title(char16_t* buffer) {
    if (buffer == nullptr) {
        return kFalse;
    }
    std::copy(std::begin(kAddonTitle), std::end(kAddonTitle), buffer);
    return kTrue;
}

LN_EXPORT std::int32_t LN_STDCALL get_data_id(std::int32_t code) {
    return ColumnZero(code) ? static_cast<std::int32_t>(lithonote::kTextColumnDataCode) : 0;
}

LN_EXPORT void LN_STDCALL set_data_accesser(lithonote::DataAccesser accesser) {
    Sheet().data_accesser = accesser;
}

LN_EXPORT void LN_STDCALL set_info_accesser(lithonote::InfoAccesser accesser) {
    Sheet().info_accesser = accesser;
}

LN_EXPORT void LN_STDCALL set_update_view(lithonote::UpdateViewCallback callback) {
    Sheet().update_view = callback;
}
