// The editor add-on's module-wide state and operations: the working copy, the host's current
// boring and data accesser (in TUiAddon), and the one editing window. The exports forward to the
// one instance; the operations answer as they.
#pragma once
#include <cstdint>

#include "editor/text_column_editor_dialog.h"
#include "interface/host_menu.h"
#include "interface/owner_component.h"
#include "ui_addon/ui_addon.h"

namespace lithonote {

inline constexpr char16_t kEditorIdentifier[] = u"TEXT_COLUMN_BED_EDITOR_DLL";

class TEditorAddon final : public TUiAddon {
  public:
    TEditorAddon();
    ~TEditorAddon() override;

    // The rows go; the header and table stay unless the boring has text column data, which
    // the working copy then becomes a copy of. An open window is not refreshed.
    void SetCurrentData(TBoringData* data) override;
    // The editing window for the item's owner, when the item is the add-on's entry.
    std::int32_t OnMenu(THostMenuItem* item) override;
    std::int32_t ShowSetting(TOwnerComponent* owner) override;
    // The add-on has no settings of its own: nothing is read, and the answer is true, for a
    // null container too.
    std::int32_t GetSetting(TDwBasicJsonArray* settings) override;
    std::int32_t DataUpdate();
    void OnClose();

    // The open window, or null.
    TTextColumnEditorDialog* Window() const { return window_; }

  private:
    // Creates the window once, fills it from the working copy on every call and shows it
    // modelessly.
    void OpenWindow(TOwnerComponent* owner);

    TTextColumnEditorDialog* window_ = nullptr;
};

TEditorAddon& Editor();

}  // namespace lithonote
