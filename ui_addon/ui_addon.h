// What every window add-on keeps for its whole life and does alike: the working copy of the
// current boring, the host's data accesser, its menu entry and its settings record. Each add-on
// derives its state and operations from it, and its exports forward to the one module-wide
// instance: the window exports through this class (common/exports/ui_addon_exports.cpp, one
// source for the three), the add-on's own through its class. The operations answer as the
// exports do (kTrue, kFalse...).
#pragma once
#include <cstdint>
#include <string>

#include "interface/boring_data.h"
#include "interface/host_callbacks.h"
#include "interface/host_menu.h"
#include "interface/owner_component.h"
#include "ui_addon/menu_entry.h"
#include "ui_addon/working_copy.h"
#include "util/json/json_values.h"

namespace lithonote {

class TUiAddon {
  public:
    // The add-on identifier (its settings record's "dll_name"), the interface version code its
    // hosts speak, and its menu entry.
    TUiAddon(std::u16string identifier, std::uint32_t interface_code, TMenuEntry menu_entry);
    TUiAddon(const TUiAddon&) = delete;
    TUiAddon& operator=(const TUiAddon&) = delete;
    virtual ~TUiAddon();

    // set_current_data, on_menu and show_setting: what the add-on does with the boring, its
    // menu entry and its settings is its own.
    virtual void SetCurrentData(TBoringData* data) = 0;
    virtual std::int32_t OnMenu(THostMenuItem* item) = 0;
    virtual std::int32_t ShowSetting(TOwnerComponent* owner) = 0;

    // get_menu: false for a code outside the interface's range, else true (RegisterMenuEntry).
    std::int32_t GetMenu(THostMenu* menu, MenuItemCreateCallback create_item,
                         std::int32_t code) const;
    // Whether the item on_menu reports is the add-on's entry (its Tag exactly).
    bool IsOwnMenuItem(const THostMenuItem* item) const;

    // get_setting and build_setting. A null container is a host error: nothing to read or add
    // to, reported as false.
    virtual std::int32_t GetSetting(TDwBasicJsonArray* settings);
    std::int32_t BuildSetting(TDwBasicJsonArray* settings) const;

    void SetDataAccesser(DataAccesser accesser) { data_accesser_ = accesser; }
    DataAccesser GetDataAccesser() const { return data_accesser_; }

    // Copies the working copy into the host's data, through the data accesser when no boring
    // is current (TWorkingCopy::WriteBack).
    bool WriteBack() const { return working_copy_.WriteBack(data_accesser_); }

    // The code with its low byte cleared is the interface's.
    bool InInterface(std::int32_t code) const;
    std::uint32_t InterfaceCode() const { return interface_code_; }
    const std::u16string& Identifier() const { return identifier_; }
    TWorkingCopy& WorkingCopy() { return working_copy_; }
    const TWorkingCopy& WorkingCopy() const { return working_copy_; }

  protected:
    // The add-on's settings from its record, when the container has one; by default there are
    // none to read.
    virtual void ReadSettings(const TDwBasicJsonArray& settings);
    // Adds the add-on's record to the container; by default the record holds "dll_name" alone.
    virtual void BuildSettings(TDwBasicJsonArray& settings) const;

  private:
    std::u16string identifier_;
    std::uint32_t interface_code_;
    TMenuEntry menu_entry_;
    TWorkingCopy working_copy_;
    DataAccesser data_accesser_ = nullptr;
};

// The add-on's one module-wide instance, defined by each window add-on beside its exports.
TUiAddon& WindowAddon();

}  // namespace lithonote
