// Exports the user-interface add-ons share: the current boring, the menu entry, the settings
// record in the host's settings container, and the data accesser.
#pragma once
#include <cstdint>

#include "interface/abi.h"
#include "interface/boring_data.h"
#include "interface/host_callbacks.h"
#include "interface/host_menu.h"
#include "interface/owner_component.h"
#include "util/json/json_values.h"

LN_EXPORT void LN_STDCALL set_current_data(lithonote::TBoringData* data);
LN_EXPORT std::int32_t LN_STDCALL get_menu(lithonote::THostMenu* menu,
                                           lithonote::MenuItemCreateCallback create_item,
                                           std::int32_t code);
LN_EXPORT std::int32_t LN_STDCALL on_menu(lithonote::THostMenuItem* item);
LN_EXPORT std::int32_t LN_STDCALL show_setting(lithonote::TOwnerComponent* owner);
LN_EXPORT std::int32_t LN_STDCALL get_setting(lithonote::TDwBasicJsonArray* settings);
LN_EXPORT std::int32_t LN_STDCALL build_setting(lithonote::TDwBasicJsonArray* settings);
LN_EXPORT void LN_STDCALL set_data_accesser(lithonote::DataAccesser accesser);

namespace lithonote {
using SetCurrentDataFn = decltype(&::set_current_data);
using GetMenuFn = decltype(&::get_menu);
using OnMenuFn = decltype(&::on_menu);
using ShowSettingFn = decltype(&::show_setting);
using GetSettingFn = decltype(&::get_setting);
using BuildSettingFn = decltype(&::build_setting);
using SetDataAccesserFn = decltype(&::set_data_accesser);
}  // namespace lithonote
