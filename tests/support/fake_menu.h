// A host menu for tests: items with names and sub-items, and a creation callback that
// appends a new sub-item (or refuses, to test the add-ons' loop).
#pragma once
#include <memory>
#include <vector>

#include "interface/host_menu.h"

namespace lithonote::testing {

class FakeMenuItem final : public THostMenuItem {
  public:
    explicit FakeMenuItem(HostString item_name, TOwnerComponent* item_owner = nullptr)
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

    FakeMenuItem& Add(HostString child_name) {
        items.push_back(std::make_unique<FakeMenuItem>(std::move(child_name), owner));
        return *items.back();
    }

    HostString name;
    HostString caption;
    std::int32_t tag = 0;
    bool visible = false;
    TOwnerComponent* owner;
    std::vector<std::unique_ptr<FakeMenuItem>> items;
};

class FakeMenu final : public THostMenu {
  public:
    std::int32_t LN_CDECL ItemCount() const override {
        return static_cast<std::int32_t>(items.size());
    }
    THostMenuItem* LN_CDECL Item(std::int32_t index) override {
        return index >= 0 && static_cast<std::size_t>(index) < items.size()
                   ? items[static_cast<std::size_t>(index)].get()
                   : nullptr;
    }
    FakeMenuItem& Add(HostString name) {
        items.push_back(std::make_unique<FakeMenuItem>(std::move(name)));
        return *items.back();
    }
    std::vector<std::unique_ptr<FakeMenuItem>> items;
};

// How many times the callback ran, and whether it creates items.
inline int g_create_calls = 0;
inline bool g_create_refuses = false;

inline bool LN_CDECL CreateMenuItem(THostMenuItem* parent, THostMenuItem** item) {
    ++g_create_calls;
    if (g_create_refuses) {
        return false;
    }
    *item = &static_cast<FakeMenuItem*>(parent)->Add(u"");
    return true;
}

}  // namespace lithonote::testing
