// Exports the user-interface add-ons share: the current boring, the menu entry, the settings
// record in the host's settings container, and the data accesser.
//
// The exports are listed once below, an entry each: X(lookup name, result, exported name,
// (parameters)). Of each entry LN_DECLARE_EXPORTS makes the prototype, the pointer type
// <lookup name>Fn and exports::<lookup name>, the name a host looks the export up by
// (interface/export_list.h).
#pragma once
#include <cstdint>

#include "interface/boring_data.h"
#include "interface/export_list.h"
#include "interface/host_callbacks.h"
#include "interface/host_menu.h"
#include "interface/owner_component.h"
#include "util/json/json_values.h"

// clang-format off
#define LN_UI_ADDON_EXPORTS(X)                                                                     \
    X(SetCurrentData, void, set_current_data, (lithonote::TBoringData* data))                      \
    X(GetMenu, std::int32_t, get_menu,                                                             \
      (lithonote::THostMenu* menu, lithonote::MenuItemCreateCallback create_item,                  \
       std::int32_t code))                                                                         \
    X(OnMenu, std::int32_t, on_menu, (lithonote::THostMenuItem* item))                             \
    X(ShowSetting, std::int32_t, show_setting, (lithonote::TOwnerComponent* owner))                \
    X(GetSetting, std::int32_t, get_setting, (lithonote::TDwBasicJsonArray* settings))             \
    X(BuildSetting, std::int32_t, build_setting, (lithonote::TDwBasicJsonArray* settings))         \
    X(SetDataAccesser, void, set_data_accesser, (lithonote::DataAccesser accesser))
// clang-format on

LN_DECLARE_EXPORTS(LN_UI_ADDON_EXPORTS)
