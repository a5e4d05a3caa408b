// The add-on settings entry that the viewer and sheet add-ons put under the host's
// "mSetting" / "msAddon" menu.
#pragma once
#include <cstdint>

#include "interface/host_menu.h"

namespace lithonote {

inline constexpr char16_t kSettingsMenuCaption[] = u"追加テキストデータ アドオン設定";
inline constexpr char16_t kSettingsMenuName[] = u"msaTextColumnData";

// False, with the menu untouched, when the code is not of the interface; otherwise true,
// whether or not an entry was made. The entry's Tag is the interface's base code.
bool RegisterSettingsMenu(THostMenu* menu, MenuItemCreateCallback create_item, std::int32_t code,
                          std::uint32_t interface_code);

// Whether the chosen item is the entry made above: its Tag is the base code exactly.
bool IsSettingsMenuItem(const THostMenuItem* item, std::uint32_t interface_code);

}  // namespace lithonote
