// A host's main menu as the window add-ons see it: top-level items with sub-items, each owned
// by the host's owner component, and the callback through which add-ons add their items. lnhost
// and the test hosts use it; its state is open to them.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "interface/host_menu.h"

namespace lithonote::host {

class HostMenuItem final : public THostMenuItem {
  public:
    explicit HostMenuItem(HostString item_name, TOwnerComponent* item_owner = nullptr)
        : name(std::move(item_name)), owner(item_owner) {}

    HostString LN_CDECL GetName() const override { return name; }
    void LN_CDECL SetName(const HostString& value) override { name = value; }
    HostString LN_CDECL GetCaption() const override { return caption; }
    void LN_CDECL SetCaption(const HostString& value) override { caption = value; }
    std::int32_t LN_CDECL GetTag() const override { return tag; }
    void LN_CDECL SetTag(std::int32_t value) override { tag = value; }
    bool LN_CDECL GetVisible() const override { return visible; }
    void LN_CDECL SetVisible(bool value) override { visible = value; }
    std::int32_t LN_CDECL SubItemCount() const override {
        return static_cast<std::int32_t>(items.size());
    }
    THostMenuItem* LN_CDECL SubItem(std::int32_t index) override {
        return index >= 0 && static_cast<std::size_t>(index) < items.size()
                   ? items[static_cast<std::size_t>(index)].get()
                   : nullptr;
    }
    TOwnerComponent* LN_CDECL Owner() override { return owner; }

    HostMenuItem& Add(HostString child_name) {
        return *items.emplace_back(std::make_unique<HostMenuItem>(std::move(child_name), owner));
    }
    // The item of that caption here or below, or null.
    HostMenuItem* FindCaption(const HostString& wanted) {
        for (const auto& item : items) {
            if (item->caption == wanted) {
                return item.get();
            }
            if (HostMenuItem* found = item->FindCaption(wanted)) {
                return found;
            }
        }
        return nullptr;
    }

    HostString name;
    HostString caption;
    std::int32_t tag = 0;
    bool visible = false;
    TOwnerComponent* owner;
    std::vector<std::unique_ptr<HostMenuItem>> items;
};

class HostMenu final : public THostMenu {
  private:
    HostMenuItem bar_;

  public:
    explicit HostMenu(TOwnerComponent* owner = nullptr) : bar_(u"", owner) {}
    std::int32_t LN_CDECL ItemCount() const override { return bar_.SubItemCount(); }
    THostMenuItem* LN_CDECL Item(std::int32_t index) override { return bar_.SubItem(index); }
    HostMenuItem& Add(HostString name) { return bar_.Add(std::move(name)); }
    HostMenuItem* FindCaption(const HostString& caption) { return bar_.FindCaption(caption); }
    // The top-level items.
    std::vector<std::unique_ptr<HostMenuItem>>& items = bar_.items;
};

// Adds a sub-item to the parent, as the hosts do for their add-ons.
inline bool LN_CDECL CreateHostMenuItem(THostMenuItem* parent, THostMenuItem** item) {
    if (parent == nullptr || item == nullptr) {
        return false;
    }
    *item = &static_cast<HostMenuItem*>(parent)->Add(u"");
    return true;
}

}  // namespace lithonote::host
