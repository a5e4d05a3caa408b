/*
 * Walks every "mSetting" top item for its "msAddon" sub-items. Each one found is made visible, and
 * the host is asked to create a child item there. The walk stops at the first creation the host
 * reports. The created item's Tag holds the interface code so IsSettingsMenuItem can recognise it.
 */
#include "viewer/menu_registration.h"

#include "common/version_code.h"

namespace lithonote {

bool RegisterSettingsMenu(THostMenu* menu, MenuItemCreateCallback create_item, std::int32_t code,
                          std::uint32_t interface_code) {
    if (!InVersionRange(code, interface_code)) {
        return false;
    }
    if (menu == nullptr || create_item == nullptr) {
        return true;
    }
    for (std::int32_t i = 0; i < menu->ItemCount(); ++i) {
        THostMenuItem* top = menu->Item(i);
        if (top == nullptr || top->GetName() != u"mSetting") {
            continue;
        }
        for (std::int32_t j = 0; j < top->SubItemCount(); ++j) {
            THostMenuItem* addon = top->SubItem(j);
            if (addon == nullptr || addon->GetName() != u"msAddon") {
                continue;
            }
            // Made visible before creation is tried, so this sub-item stays visible even when the
            // host then creates nothing there.
            addon->SetVisible(true);
            THostMenuItem* created = nullptr;
            if (create_item(addon, &created)) {
                // A host that reports an item but hands back none gets nothing set on it.
                if (created != nullptr) {
                    created->SetCaption(kSettingsMenuCaption);
                    created->SetName(kSettingsMenuName);
                    created->SetTag(static_cast<std::int32_t>(interface_code));
                }
                return true;
            }
        }
    }
    return true;
}

bool IsSettingsMenuItem(const THostMenuItem* item, std::uint32_t interface_code) {
    // The cast back undoes the int32 cast made when the Tag was set, so both sides compare the
    // same 32 bits.
    return item != nullptr && static_cast<std::uint32_t>(item->GetTag()) == interface_code;
}

}  // namespace lithonote
