// The entry a window add-on puts into the host's menu: where it goes, what it shows, and the
// Tag by which the add-on knows it again when the host reports it chosen.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "interface/host_menu.h"

namespace lithonote {

struct TMenuEntry {
    // Item names from the top level down (exact, case-sensitive); the entry is created under
    // an item matching the last name.
    std::vector<std::u16string> path;
    // Whether that item is made visible before the entry is created under it.
    bool show_parent = false;
    std::u16string caption;
    std::u16string name;
    std::int32_t tag = 0;
};

// The viewer's and the sheet's add-on settings entry under "mSetting" / "msAddon"; its Tag is
// the interface code.
TMenuEntry AddonSettingsMenuEntry(std::uint32_t interface_code);

// get_menu: false, with the menu untouched, when the code is not in the interface's range;
// otherwise true, whether or not an entry was made. The items matching the path are offered to
// the callback in menu order until it reports one made; the item it hands back (if any) gets
// the entry's Caption, Name and Tag.
bool RegisterMenuEntry(THostMenu* menu, MenuItemCreateCallback create_item, std::int32_t code,
                       std::uint32_t interface_code, const TMenuEntry& entry);

// Whether the chosen item is the entry: its Tag equals the entry's exactly.
bool IsMenuEntryItem(const THostMenuItem* item, std::int32_t tag);

}  // namespace lithonote
