// lnhost's main menu as the editor add-on sees it: top-level items with sub-items, every item
// owned by the host's owner component, and the callback through which add-ons add their items.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "interface/host_menu.h"

namespace lithonote::host {

class HostMenuItem final : public THostMenuItem {
  public:
    HostMenuItem(HostString name, TOwnerComponent* owner) : name_(std::move(name)), owner_(owner) {}

    HostString LN_CDECL GetName() const override { return name_; }
    void LN_CDECL SetName(const HostString& name) override { name_ = name; }
    HostString LN_CDECL GetCaption() const override { return caption_; }
    void LN_CDECL SetCaption(const HostString& caption) override { caption_ = caption; }
    std::int32_t LN_CDECL GetTag() const override { return tag_; }
    void LN_CDECL SetTag(std::int32_t tag) override { tag_ = tag; }
    bool LN_CDECL GetVisible() const override { return visible_; }
    void LN_CDECL SetVisible(bool visible) override { visible_ = visible; }
    std::int32_t LN_CDECL SubItemCount() const override {
        return static_cast<std::int32_t>(items_.size());
    }
    THostMenuItem* LN_CDECL SubItem(std::int32_t index) override {
        return index >= 0 && static_cast<std::size_t>(index) < items_.size()
                   ? items_[static_cast<std::size_t>(index)].get()
                   : nullptr;
    }
    TOwnerComponent* LN_CDECL Owner() override { return owner_; }

    HostMenuItem& Add(HostString name) {
        return *items_.emplace_back(std::make_unique<HostMenuItem>(std::move(name), owner_));
    }
    // The item of that caption here or below, or null.
    HostMenuItem* FindCaption(const HostString& caption) {
        for (const auto& item : items_) {
            if (item->caption_ == caption) {
                return item.get();
            }
            if (HostMenuItem* found = item->FindCaption(caption)) {
                return found;
            }
        }
        return nullptr;
    }

  private:
    HostString name_;
    HostString caption_;
    std::int32_t tag_ = 0;
    bool visible_ = true;
    TOwnerComponent* owner_;
    std::vector<std::unique_ptr<HostMenuItem>> items_;
};

class HostMenu final : public THostMenu {
  public:
    explicit HostMenu(TOwnerComponent* owner) : bar_(u"", owner) {}
    std::int32_t LN_CDECL ItemCount() const override { return bar_.SubItemCount(); }
    THostMenuItem* LN_CDECL Item(std::int32_t index) override { return bar_.SubItem(index); }
    HostMenuItem& Add(HostString name) { return bar_.Add(std::move(name)); }
    HostMenuItem* FindCaption(const HostString& caption) { return bar_.FindCaption(caption); }

  private:
    HostMenuItem bar_;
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
