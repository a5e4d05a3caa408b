#include "ui_addon/menu_entry.h"

#include "common/version_code.h"

namespace lithonote {
namespace {

inline constexpr char16_t kAddonSettingsCaption[] = u"追加テキストデータ アドオン設定";
inline constexpr char16_t kAddonSettingsName[] = u"msaTextColumnData";

// The top level and the sub-items are walked alike.
std::int32_t CountOf(THostMenu& menu) {
    return menu.ItemCount();
}
THostMenuItem* ItemOf(THostMenu& menu, std::int32_t index) {
    return menu.Item(index);
}
std::int32_t CountOf(THostMenuItem& item) {
    return item.SubItemCount();
}
THostMenuItem* ItemOf(THostMenuItem& item, std::int32_t index) {
    return item.SubItem(index);
}

// Offers the items under the parent that match the path from depth on; true once the host
// reported an entry made, which ends the walk.
template <typename Parent>
bool CreateUnder(Parent& parent, std::size_t depth, MenuItemCreateCallback create_item,
                 const TMenuEntry& entry) {
    for (std::int32_t i = 0; i < CountOf(parent); ++i) {
        THostMenuItem* item = ItemOf(parent, i);
        if (item == nullptr || item->GetName() != entry.path[depth]) {
            continue;
        }
        if (depth + 1 < entry.path.size()) {
            if (CreateUnder(*item, depth + 1, create_item, entry)) {
                return true;
            }
            continue;
        }
        if (entry.show_parent) {
            item->SetVisible(true);
        }
        THostMenuItem* created = nullptr;
        if (create_item(item, &created)) {
            // A host that reports an item but hands back none gets nothing set on it.
            if (created != nullptr) {
                created->SetCaption(entry.caption);
                created->SetName(entry.name);
                created->SetTag(entry.tag);
            }
            return true;
        }
    }
    return false;
}

}  // namespace

TMenuEntry AddonSettingsMenuEntry(std::uint32_t interface_code) {
    return TMenuEntry{{u"mSetting", u"msAddon"},
                      true,
                      kAddonSettingsCaption,
                      kAddonSettingsName,
                      static_cast<std::int32_t>(interface_code)};
}

bool RegisterMenuEntry(THostMenu* menu, MenuItemCreateCallback create_item, std::int32_t code,
                       std::uint32_t interface_code, const TMenuEntry& entry) {
    if (!InVersionRange(code, interface_code)) {
        return false;
    }
    if (menu != nullptr && create_item != nullptr && !entry.path.empty()) {
        CreateUnder(*menu, 0, create_item, entry);
    }
    return true;
}

bool IsMenuEntryItem(const THostMenuItem* item, std::int32_t tag) {
    return item != nullptr && item->GetTag() == tag;
}

}  // namespace lithonote
