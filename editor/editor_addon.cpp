/*
 * This is the editor add-on, a single function-local static that owns at most one modeless editing
 * window over the working copy. Menu and setting requests create the window if needed, then refill
 * and show it. DataUpdate asks an open window to write back. The window's OnDestroy handler clears
 * window_, so the next request builds a new window rather than touching a destroyed one.
 */
#include "editor/editor_addon.h"

#include "editor/text_column_table_dialog.h"

#include "common/exports/export_guard.h"
#include "common/version_code.h"
#include "ui_addon/owner.h"

namespace lithonote {

TEditorAddon::TEditorAddon()
    : TUiAddon(kEditorIdentifier, kBedEditorCode,
               TMenuEntry{{u"mAddon"},
                          false,
                          u"追加テキスト欄",
                          u"maTextColumnData",
                          static_cast<std::int32_t>(kBedEditorCode)}) {}

TEditorAddon::~TEditorAddon() {
    // Unloading with the window still open: it goes without handing anything to a host that
    // may be gone already.
    if (window_ != nullptr) {
        // The handlers are cleared before the delete, so destruction runs no lambda that writes
        // window_ on an add-on that is itself being destroyed.
        window_->OnDestroy = nullptr;
        window_->OnClose = nullptr;
        delete window_;
    }
}

void TEditorAddon::SetCurrentData(TBoringData* data) {
    WorkingCopy().Reload(data);
}

std::int32_t TEditorAddon::OnMenu(THostMenuItem* item) {
    if (!IsOwnMenuItem(item)) {
        return kFalse;
    }
    // The window is placed under the owner of the clicked item.
    OpenWindow(item->Owner());
    return kTrue;
}

std::int32_t TEditorAddon::ShowSetting(TOwnerComponent* owner) {
    OpenWindow(owner);
    return kTrue;
}

std::int32_t TEditorAddon::GetSetting(TDwBasicJsonArray* /*settings*/) {
    return kTrue;
}

std::int32_t TEditorAddon::DataUpdate() {
    if (window_ != nullptr) {
        window_->WriteBack();
    }
    return kTrue;
}

void TEditorAddon::OnClose() {
    if (window_ != nullptr) {
        window_->Close();
    }
}

void TEditorAddon::OpenWindow(TOwnerComponent* owner) {
    // The window is created only when none exists. Both lambdas capture this, which the static
    // instance in Editor() provides for the module's lifetime.
    if (window_ == nullptr) {
        window_ = new TTextColumnEditorDialog(OwnerWindowOf(owner), WorkingCopy().Data(),
                                              [this] { WriteBack(); });
        window_->OnDestroy = [this](ui::TForm&) { window_ = nullptr; };
        window_->EditTable = &EditSymbolTable;
    }
    window_->Load();
    window_->Show(PresenterFor(owner));
}

TEditorAddon& Editor() {
    // Built on first use and destroyed at module unload, where the destructor takes down a
    // still-open window.
    static TEditorAddon addon;
    return addon;
}

}  // namespace lithonote
