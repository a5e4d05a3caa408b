// The sheet add-on's module-wide state and operations: made when the library is loaded, gone
// when it is unloaded. The exports forward to the one instance; the operations answer as they.
#pragma once
#include <cstdint>

#include "interface/owner_component.h"
#include "sheet/sheet_settings.h"
#include "ui_addon/column_addon.h"

namespace lithonote {

class TSheetAddon final : public TColumnAddon {
  public:
    TSheetAddon();

    std::int32_t GetShow() const;
    void SetShow(std::int32_t show);
    // calc_width: the display width while shown, else 0.
    std::int32_t CalcWidth() const;
    // get_column_width and draw_column take the interface code exactly.
    std::int32_t GetColumnWidth(std::int32_t code) const;
    std::int32_t DrawColumn(std::int32_t code) const override;
    // get_addon_title: the title and its NUL, kAddonTitleUnits units; false for no buffer.
    std::int32_t GetAddonTitle(char16_t* buffer) const;

    const TSheetSettings& Settings() const { return settings_; }

  protected:
    void ReadSettings(const TDwBasicJsonArray& settings) override;
    void BuildSettings(TDwBasicJsonArray& settings) const override;
    // The width dialog has no failure path: confirmed or cancelled, it counts as confirmed, so
    // on_menu answers 2 and show_setting true.
    bool EditSettings(TOwnerComponent* owner) override;

  private:
    bool ExactCode(std::int32_t code) const;

    TSheetSettings settings_;
};

TSheetAddon& Sheet();

}  // namespace lithonote
