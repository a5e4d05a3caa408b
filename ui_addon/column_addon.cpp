#include "ui_addon/column_addon.h"

#include <utility>

#include "common/exports/export_guard.h"
#include "common/version_code.h"

namespace lithonote {

TColumnAddon::TColumnAddon(std::u16string identifier, std::uint32_t interface_code)
    : TUiAddon(std::move(identifier), interface_code, AddonSettingsMenuEntry(interface_code)) {}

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
