// The host's menus as the user-interface add-ons see them: the main menu's top-level items,
// each with sub-items, and the callback through which the host creates a new item.
#pragma once
#include <cstdint>

#include "abi/abi.h"
#include "abi/host_string.h"
#include "interface/owner_component.h"

namespace lithonote {

class THostMenuItem {
  public:
    virtual HostString LN_CDECL GetName() const = 0;
    virtual void LN_CDECL SetName(const HostString& name) = 0;
    virtual HostString LN_CDECL GetCaption() const = 0;
    virtual void LN_CDECL SetCaption(const HostString& caption) = 0;
    virtual std::int32_t LN_CDECL GetTag() const = 0;
    virtual void LN_CDECL SetTag(std::int32_t tag) = 0;
    virtual bool LN_CDECL GetVisible() const = 0;
    virtual void LN_CDECL SetVisible(bool visible) = 0;
    virtual std::int32_t LN_CDECL SubItemCount() const = 0;
    // Null for an index out of range.
    virtual THostMenuItem* LN_CDECL SubItem(std::int32_t index) = 0;
    // The component that owns the item: the owner of what the add-on shows for it.
    virtual TOwnerComponent* LN_CDECL Owner() = 0;

  protected:
    ~THostMenuItem() = default;
};

class THostMenu {
  public:
    virtual std::int32_t LN_CDECL ItemCount() const = 0;
    // Null for an index out of range.
    virtual THostMenuItem* LN_CDECL Item(std::int32_t index) = 0;

  protected:
    ~THostMenu() = default;
};

// Creates an item under the parent and stores its address in *item; true when one was made.
using MenuItemCreateCallback = bool(LN_CDECL*)(THostMenuItem* parent, THostMenuItem** item);

}  // namespace lithonote
