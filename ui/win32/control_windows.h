// The windows the presenter made for a form: one per control (two for a grid's in-place
// editor, and the inner edit box of an editable drop-down), the form's own, its font, its menu
// commands and what its keyboard left half done. A window finds its entry through its user
// data, and an entry finds the synchroniser that keeps it through its form's entry.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/model/string_grid.h"

namespace lithonote::ui {
class TForm;
class TMenuItem;
}  // namespace lithonote::ui

namespace lithonote::ui::win32 {

class TWindowSync;
struct TFormWindows;

inline LPCWSTR Wide(const std::u16string& text) {
    return reinterpret_cast<LPCWSTR>(text.c_str());
}

// What kind of standard control a model is shown as, for the input that kind needs natively.
enum class TWindowKind { Label, Edit, List, Combo, Check, Button, Panel, StatusBar, Grid };

struct TControlWindow {
    TFormWindows* owner = nullptr;
    TControl* control = nullptr;
    TWindowKind kind = TWindowKind::Label;
    HWND window = nullptr;
    WNDPROC native = nullptr;
    // Where the window was last placed, as the model gave it.
    RECT placed{0, 0, 0, 0};
    // The edit box inside an editable drop-down shares its combo's model.
    bool inner_edit = false;
    // A grid's in-place editor has two windows over the cell: an edit box, and an editable
    // drop-down (the alternate) for the drop-down kind; one is shown while it is open.
    TInplaceEditor* cell_editor = nullptr;
    bool alternate = false;

    // Whether the window is the one that shows its model now.
    bool Current() const {
        return cell_editor == nullptr || alternate == (cell_editor->Kind == TCellEditor::Combo);
    }
    // The grid hides its editor while the editor's cell is scrolled out of view.
    bool Shown() const {
        if (cell_editor == nullptr) {
            return control->Visible;
        }
        return cell_editor->Open && cell_editor->Visible && cell_editor->Grid().Visible &&
               Current();
    }
};

struct TFormWindows {
    // The synchroniser that made these windows and keeps them.
    TWindowSync* sync = nullptr;
    TForm* form = nullptr;
    HWND window = nullptr;
    HWND owner = nullptr;
    HFONT font = nullptr;
    bool modal = false;
    // Forgotten while its input was being handled: destroyed once that is done.
    bool forgotten = false;
    int busy = 0;
    std::vector<std::unique_ptr<TControlWindow>> controls;
    std::vector<TMenuItem*> menu_commands;
    std::vector<TMenuItem*> popup_commands;
    std::u16string menu_signature;
    char16_t pending_high_surrogate = 0;
    // A Space performed as a key: its character is not typed again.
    bool drop_space = false;

    TControlWindow* Find(const TControl* control) {
        for (auto& entry : controls) {
            if (entry->control == control && !entry->inner_edit && entry->Current()) {
                return entry.get();
            }
        }
        return nullptr;
    }
    HWND WindowOf(const TControl* control) {
        TControlWindow* entry = Find(control);
        return entry != nullptr ? entry->window : nullptr;
    }
};

inline TFormWindows* FormOf(HWND window) {
    return reinterpret_cast<TFormWindows*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

inline TControlWindow* ControlOf(HWND window) {
    return reinterpret_cast<TControlWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace lithonote::ui::win32
