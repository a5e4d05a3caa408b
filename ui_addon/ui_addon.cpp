/*
 * Implements the host-facing operations common to window add-ons: menu registration and
 * recognition both go through menu_entry_, and the settings calls check the container before
 * handing it to the overridable ReadSettings and BuildSettings hooks.
 */
#include "ui_addon/ui_addon.h"

#include <utility>

#include "common/exports/export_guard.h"
#include "common/version_code.h"
#include "ui_addon/settings_record.h"

namespace lithonote {

TUiAddon::TUiAddon(std::u16string identifier, std::uint32_t interface_code, TMenuEntry menu_entry)
    : identifier_(std::move(identifier)),
      interface_code_(interface_code),
      menu_entry_(std::move(menu_entry)) {}

TUiAddon::~TUiAddon() = default;

std::int32_t TUiAddon::GetMenu(THostMenu* menu, MenuItemCreateCallback create_item,
                               std::int32_t code) const {
    return RegisterMenuEntry(menu, create_item, code, interface_code_, menu_entry_) ? kTrue
                                                                                    : kFalse;
}

bool TUiAddon::IsOwnMenuItem(const THostMenuItem* item) const {
    return IsMenuEntryItem(item, menu_entry_.tag);
}

std::int32_t TUiAddon::GetSetting(TDwBasicJsonArray* settings) {
    if (settings == nullptr) {
        return kFalse;
    }
    // Any non-null container answers kTrue; what ReadSettings finds or passes over does not change
    // the answer.
    ReadSettings(*settings);
    return kTrue;
}

std::int32_t TUiAddon::BuildSetting(TDwBasicJsonArray* settings) const {
    if (settings == nullptr) {
        return kFalse;
    }
    BuildSettings(*settings);
    return kTrue;
}

bool TUiAddon::InInterface(std::int32_t code) const {
    return InVersionRange(code, interface_code_);
}

void TUiAddon::ReadSettings(const TDwBasicJsonArray& /*settings*/) {}

void TUiAddon::BuildSettings(TDwBasicJsonArray& settings) const {
    // Each call appends a fresh record holding only dll_name, which the container takes over;
    // overrides add their own members.
    AddJsonChild(settings, NewSettingsRecord(identifier_));
}

}  // namespace lithonote
