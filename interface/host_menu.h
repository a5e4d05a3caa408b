// The host's menus as the user-interface add-ons see them: the main menu's top-level items,
// each with sub-items, and the callback through which the host creates a new item.
#pragma once
#include <cstdint>

#include "interface/abi.h"
#include "interface/host_string.h"
#include "interface/owner_component.h"

namespace lithonote {

class THostMenuItem {
  public:
    virtual HostString GetName() const = 0;
    virtual void SetName(const HostString& name) = 0;
    virtual HostString GetCaption() const = 0;
    virtual void SetCaption(const HostString& caption) = 0;
    virtual std::int32_t GetTag() const = 0;
    virtual void SetTag(std::int32_t tag) = 0;
    virtual bool GetVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual std::int32_t SubItemCount() const = 0;
    // Null for an index out of range.
    virtual THostMenuItem* SubItem(std::int32_t index) = 0;
    // The component that owns the item: the owner of what the add-on shows for it.
    virtual TOwnerComponent* Owner() = 0;

  protected:
    ~THostMenuItem() = default;
};

class THostMenu {
  public:
    virtual std::int32_t ItemCount() const = 0;
    // Null for an index out of range.
    virtual THostMenuItem* Item(std::int32_t index) = 0;

  protected:
    ~THostMenu() = default;
};

// Creates an item under the parent and stores its address in *item; true when one was made.
using MenuItemCreateCallback = bool(LN_CDECL*)(THostMenuItem* parent, THostMenuItem** item);

}  // namespace lithonote
