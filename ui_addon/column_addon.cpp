/*
 * Answers the column add-ons' shared host calls: a menu choice of the add-on's own entry and
 * show_setting both open the derived class's settings dialog, and the column queries single out
 * column 0.
 */
#include "ui_addon/column_addon.h"

#include <utility>

#include "common/exports/export_guard.h"
#include "common/version_code.h"

namespace lithonote {
namespace {

// on_menu's answer for a settings dialog that counts as confirmed.
constexpr std::int32_t kSettingsConfirmed = 2;

}  // namespace

TColumnAddon::TColumnAddon(std::u16string identifier, std::uint32_t interface_code)
    : TUiAddon(std::move(identifier), interface_code, AddonSettingsMenuEntry(interface_code)) {}

std::int32_t TColumnAddon::OnMenu(THostMenuItem* item) {
    if (!IsOwnMenuItem(item)) {
        return kFalse;
    }
    // IsOwnMenuItem is false for a null item, so Owner() is reached only for a non-null item
    // carrying the add-on's Tag; a confirmed dialog answers 2 here, not kTrue.
    return EditSettings(item->Owner()) ? kSettingsConfirmed : kFalse;
}

std::int32_t TColumnAddon::ShowSetting(TOwnerComponent* owner) {
    return EditSettings(owner) ? kTrue : kFalse;
}

bool TColumnAddon::ColumnZero(std::int32_t code) const {
    return IsColumnZero(code, InterfaceCode());
}

std::int32_t TColumnAddon::IsDepthTextColumn(std::int32_t code) const {
    return ColumnZero(code) ? kTrue : kFalse;
}

std::int32_t TColumnAddon::GetDataId(std::int32_t code) const {
    return ColumnZero(code) ? static_cast<std::int32_t>(kTextColumnDataCode) : 0;
}

}  // namespace lithonote
