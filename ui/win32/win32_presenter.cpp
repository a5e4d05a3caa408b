#include "ui/win32/win32_presenter.h"

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <imm.h>
#include <windowsx.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/application_window.h"
#include "platform/win32/message_box_win32.h"
#include "ui/model/form.h"
#include "ui/model/string_grid.h"
#include "ui/win32/form_windows.h"
#include "ui/win32/grid_window.h"
#include "ui/win32/ui_fonts.h"

namespace lithonote::ui {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 units");

namespace {

using win32::kFormClass;
using win32::kPanelClass;
using win32::WindowText;

// Menu command identifiers: the main menu's from here, a context menu's from kFirstPopupCommand.
constexpr UINT kFirstMenuCommand = 1000;
constexpr UINT kFirstPopupCommand = 30000;
constexpr int kFirstControlId = 100;
// How far a drop-down's list reaches below its box.
constexpr int kDropDownHeight = 200;

LPCWSTR Wide(const std::u16string& text) {
    return reinterpret_cast<LPCWSTR>(text.c_str());
}

// Setting a text the window already shows would move its caret and flicker.
void ShowText(HWND window, const std::u16string& text) {
    if (WindowText(window) != text) {
        ::SetWindowTextW(window, Wide(text));
    }
}

HINSTANCE ModuleInstance() {
    static const char anchor = 0;
    HMODULE module = nullptr;
    ::GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(&anchor), &module);
    return module;
}

TShiftState ShiftNow() {
    TShiftState shift = TShiftState::None;
    if (::GetKeyState(VK_SHIFT) < 0) {
        shift = shift | TShiftState::Shift;
    }
    if (::GetKeyState(VK_CONTROL) < 0) {
        shift = shift | TShiftState::Ctrl;
    }
    if (::GetKeyState(VK_MENU) < 0) {
        shift = shift | TShiftState::Alt;
    }
    return shift;
}

// What kind of standard control a model is shown as, for the input that kind needs natively.
enum class TWindowKind { Label, Edit, List, Combo, Check, Button, Panel, StatusBar, Grid };

struct TFormWindows;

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
    bool Shown() const {
        if (cell_editor == nullptr) {
            return control->Visible;
        }
        const TStringGrid& grid = cell_editor->Grid();
        const std::int32_t row = cell_editor->Cell.Row;
        return cell_editor->Open && grid.Visible && Current() &&
               (row < grid.FixedRows || row >= grid.TopRow);
    }
};

struct TFormWindows {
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

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK GridProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// The form's font, in points, or its stand-in.
HFONT MakeFont(const TForm& form) {
    HDC dc = ::GetDC(nullptr);
    const int height = ::MulDiv(form.FontSize, ::GetDeviceCaps(dc, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, dc);
    return win32::CreateUiFont(form.FontName, height, false);
}

HFONT FontOf(const TFormWindows& windows) {
    return windows.font != nullptr ? windows.font
                                   : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

// A label sizes itself to its caption.
SIZE CaptionSize(const TFormWindows& windows, const std::u16string& caption) {
    HDC dc = ::GetDC(windows.window);
    HGDIOBJ old = ::SelectObject(dc, FontOf(windows));
    RECT bounds{0, 0, 0, 0};
    ::DrawTextW(dc, Wide(caption), -1, &bounds, DT_CALCRECT | DT_SINGLELINE);
    ::SelectObject(dc, old);
    ::ReleaseDC(windows.window, dc);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

RECT BoundsOf(const TControlWindow& entry) {
    const TControl& c = *entry.control;
    RECT bounds{c.Left, c.Top, c.Left + c.Width, c.Top + c.Height};
    if (entry.cell_editor != nullptr) {
        // Over the cell where the grid shows it now, inside its grid lines.
        const TInplaceEditor& editor = *entry.cell_editor;
        const TGridRect cell = editor.Grid().CellBounds(editor.Cell.Col, editor.Cell.Row);
        bounds = {cell.Left, cell.Top, cell.Right - 1, cell.Bottom - 1};
    }
    if (entry.kind == TWindowKind::Label && c.Width == 0 && c.Height == 0) {
        const SIZE size = CaptionSize(*entry.owner, static_cast<const TLabel&>(c).Caption);
        bounds.right = c.Left + size.cx;
        bounds.bottom = c.Top + size.cy;
    }
    if (entry.kind == TWindowKind::List || entry.kind == TWindowKind::Combo) {
        bounds.bottom += kDropDownHeight;
    }
    return bounds;
}

std::u16string MenuText(const TMenuItem& item) {
    std::u16string text = item.ShownCaption();
    if (const auto shortcut = item.ShownShortCut(); !shortcut.Empty()) {
        // Appended piece by piece: a temporary here trips the cross compiler's overlap check.
        text.push_back(u'\t');
        text.append(ShortCutText(shortcut));
    }
    return text;
}

// Builds the items of a menu, numbering the commands from first.
void AddMenuItems(HMENU menu, const TMenuItem& parent, std::vector<TMenuItem*>& commands,
                  UINT first) {
    for (const auto& child : parent.Items()) {
        if (!child->IsVisible()) {
            continue;
        }
        if (child->Separator) {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const UINT state = child->IsEnabled() ? MF_ENABLED : MF_GRAYED;
        const std::u16string text = MenuText(*child);
        if (!child->Items().empty()) {
            HMENU sub = ::CreatePopupMenu();
            AddMenuItems(sub, *child, commands, first);
            ::AppendMenuW(menu, MF_POPUP | state, reinterpret_cast<UINT_PTR>(sub), Wide(text));
            continue;
        }
        commands.push_back(child.get());
        const UINT id = first + static_cast<UINT>(commands.size() - 1);
        ::AppendMenuW(menu, MF_STRING | state, id, Wide(text));
    }
}

// What a menu shows, to rebuild it only when that changed.
void MenuSignature(const TMenuItem& parent, std::u16string& signature) {
    for (const auto& child : parent.Items()) {
        signature += child->IsVisible() ? u"v" : u"h";
        signature += child->IsEnabled() ? u"e" : u"d";
        signature += MenuText(*child) + u"\n{";
        MenuSignature(*child, signature);
        signature += u"}";
    }
}

TMenuItem* CommandItem(const std::vector<TMenuItem*>& commands, UINT first, UINT id) {
    if (id < first || id - first >= commands.size()) {
        return nullptr;
    }
    return commands[id - first];
}

}  // namespace

struct TWin32Presenter::TState {
    std::vector<std::unique_ptr<TFormWindows>> forms;
    bool classes_registered = false;
    // A Space performed as a key: its character is not typed again.
    bool drop_space = false;

    TFormWindows* Find(const TForm& form) {
        for (auto& entry : forms) {
            if (entry->form == &form && !entry->forgotten) {
                return entry.get();
            }
        }
        return nullptr;
    }

    void RegisterClasses() {
        if (classes_registered) {
            return;
        }
        INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&controls);
        WNDCLASSEXW form_class{};
        form_class.cbSize = sizeof(form_class);
        form_class.lpfnWndProc = &FormProc;
        form_class.hInstance = ModuleInstance();
        form_class.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        form_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        form_class.lpszClassName = kFormClass;
        ::RegisterClassExW(&form_class);
        WNDCLASSEXW panel_class = form_class;
        panel_class.lpfnWndProc = &PanelProc;
        panel_class.lpszClassName = kPanelClass;
        ::RegisterClassExW(&panel_class);
        WNDCLASSEXW grid_class = form_class;
        grid_class.lpfnWndProc = &GridProc;
        grid_class.hbrBackground = nullptr;  // it paints every pixel itself
        grid_class.lpszClassName = win32::kGridClass;
        ::RegisterClassExW(&grid_class);
        classes_registered = true;
    }

    // The form window that owns boxes and dialogs now: the last shown that takes input.
    HWND ActiveWindow() {
        for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
            if (!(*it)->forgotten && ::IsWindowEnabled((*it)->window)) {
                return (*it)->window;
            }
        }
        return static_cast<HWND>(platform::ApplicationWindow());
    }

    TFormWindows& Create(TForm& form, bool modal);
    void Destroy(TFormWindows& windows);
    void Refresh(TFormWindows& windows);
    void Deliver(TFormWindows& windows, const TInputEvent& event);
    void FocusActive(TFormWindows& windows);
    void ContextMenu(TFormWindows& windows, TControlWindow* entry, POINT client);
    bool Input(TFormWindows& windows, TControlWindow* entry, HWND window, UINT message,
               WPARAM wparam, LPARAM lparam);
};

namespace {

TWin32Presenter::TState* g_state = nullptr;

// Named, not a lambda: the 32-bit system calls it with its own convention.
BOOL CALLBACK CollectTopLevel(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

TFormWindows* FormOf(HWND window) {
    return reinterpret_cast<TFormWindows*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

TControlWindow* ControlOf(HWND window) {
    return reinterpret_cast<TControlWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Makes each control's window, as the kind of model it shows.
class TWindowMaker final : public TControlVisitor {
  public:
    explicit TWindowMaker(TFormWindows& windows) : windows_(windows) {}

    void Visit(TLabel& c) override {
        Make(c, TWindowKind::Label, L"STATIC", c.Caption, SS_NOTIFY | SS_LEFT, 0);
    }
    void Visit(TEdit& c) override {
        const DWORD digits = c.DigitsOnly ? static_cast<DWORD>(ES_NUMBER) : 0u;
        Make(c, TWindowKind::Edit, L"EDIT", c.Text, ES_AUTOHSCROLL | WS_TABSTOP | digits,
             WS_EX_CLIENTEDGE);
    }
    void Visit(TComboBox& c) override {
        const bool list = c.Style == TComboStyle::DropDownList;
        if (list) {
            Make(c, TWindowKind::List, WC_COMBOBOXW, u"",
                 WS_VSCROLL | WS_TABSTOP | static_cast<DWORD>(CBS_DROPDOWNLIST), 0);
        } else {
            MakeEditableDropDown(c, nullptr);
        }
    }
    void Visit(TCheckBox& c) override {
        Make(c, TWindowKind::Check, L"BUTTON", c.Caption, BS_CHECKBOX | WS_TABSTOP, 0);
    }
    void Visit(TButton& c) override {
        const DWORD style = c.ModalResult == TModalResult::Ok ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        Make(c, TWindowKind::Button, L"BUTTON", c.Caption, style | WS_TABSTOP, 0);
    }
    void Visit(TPanel& c) override { Make(c, TWindowKind::Panel, kPanelClass, c.Caption, 0, 0); }
    void Visit(TStatusBar& c) override {
        Make(c, TWindowKind::StatusBar, STATUSCLASSNAMEW, u"",
             CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER, 0);
    }
    void Visit(TStringGrid& c) override {
        Make(c, TWindowKind::Grid, win32::kGridClass, u"", WS_VSCROLL | WS_TABSTOP,
             WS_EX_CLIENTEDGE);
    }
    // Both editor windows are children of the grid's window, made hidden.
    void Visit(TInplaceEditor& c) override {
        Make(c, TWindowKind::Edit, L"EDIT", c.Text, ES_AUTOHSCROLL, 0, &c);
        MakeEditableDropDown(c, &c);
    }

  private:
    // An editable drop-down with its inner edit box, which shares the model.
    void MakeEditableDropDown(TControl& c, TInplaceEditor* cell_editor) {
        TControlWindow& entry =
            Make(c, TWindowKind::Combo, WC_COMBOBOXW, u"",
                 WS_VSCROLL | WS_TABSTOP | static_cast<DWORD>(CBS_DROPDOWN | CBS_AUTOHSCROLL), 0,
                 cell_editor, true);
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        if (::GetComboBoxInfo(entry.window, &info) && info.hwndItem != nullptr) {
            auto inner = std::make_unique<TControlWindow>();
            inner->owner = &windows_;
            inner->control = &c;
            inner->kind = TWindowKind::Combo;
            inner->window = info.hwndItem;
            inner->inner_edit = true;
            inner->cell_editor = cell_editor;
            inner->alternate = true;
            Subclass(*inner, c.ImeOff);
            windows_.controls.push_back(std::move(inner));
        }
    }

    TControlWindow& Make(TControl& control, TWindowKind kind, LPCWSTR window_class,
                         const std::u16string& text, DWORD style, DWORD ex_style,
                         TInplaceEditor* cell_editor = nullptr, bool alternate = false) {
        auto entry = std::make_unique<TControlWindow>();
        entry->owner = &windows_;
        entry->control = &control;
        entry->kind = kind;
        entry->cell_editor = cell_editor;
        entry->alternate = alternate;
        HWND parent = control.Parent != nullptr ? windows_.WindowOf(control.Parent) : nullptr;
        const RECT bounds = BoundsOf(*entry);
        entry->placed = bounds;
        const auto id = static_cast<std::intptr_t>(kFirstControlId + windows_.controls.size());
        entry->window = ::CreateWindowExW(
            ex_style, window_class, Wide(text), WS_CHILD | WS_CLIPSIBLINGS | style, bounds.left,
            bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
            parent != nullptr ? parent : windows_.window, reinterpret_cast<HMENU>(id),
            ModuleInstance(), nullptr);
        ::SendMessageW(entry->window, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(windows_)),
                       FALSE);
        Subclass(*entry, control.ImeOff);
        windows_.controls.push_back(std::move(entry));
        return *windows_.controls.back();
    }

    static void Subclass(TControlWindow& entry, bool ime_off) {
        ::SetWindowLongPtrW(entry.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&entry));
        entry.native = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
            entry.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlProc)));
        if (ime_off) {
            ::ImmAssociateContext(entry.window, nullptr);
        }
    }

    TFormWindows& windows_;
};

// Brings a control's window to what its model holds.
class TWindowUpdater final : public TControlVisitor {
  public:
    explicit TWindowUpdater(TControlWindow& entry) : entry_(entry) {}

    void Visit(TStringGrid& c) override {
        win32::ShowGridScrollBar(entry_.window, c);
        ::InvalidateRect(entry_.window, nullptr, FALSE);
    }
    void Visit(TInplaceEditor& c) override {
        if (!entry_.alternate) {
            ShowText(entry_.window, c.Text);
            ShowSelection(entry_.window, c);
            return;
        }
        const auto found = std::find(c.Items.begin(), c.Items.end(), c.Text);
        ShowItems(entry_.window, c.Items,
                  found != c.Items.end() ? static_cast<std::int32_t>(found - c.Items.begin()) : -1);
        ShowInnerText(entry_.window, c.Text, c);
    }
    void Visit(TLabel& c) override { ShowText(entry_.window, c.Caption); }
    void Visit(TEdit& c) override {
        ShowText(entry_.window, c.Text);
        ShowSelection(entry_.window, c);
    }
    void Visit(TComboBox& c) override {
        ShowItems(entry_.window, c.Items, c.ItemIndex);
        if (c.Style == TComboStyle::DropDown) {
            ShowInnerText(entry_.window, c.Text, c);
        }
    }
    void Visit(TCheckBox& c) override {
        ShowText(entry_.window, c.Caption);
        const WPARAM check = c.Checked ? BST_CHECKED : BST_UNCHECKED;
        if (static_cast<WPARAM>(::SendMessageW(entry_.window, BM_GETCHECK, 0, 0)) != check) {
            ::SendMessageW(entry_.window, BM_SETCHECK, check, 0);
        }
    }
    void Visit(TButton& c) override { ShowText(entry_.window, c.Caption); }
    void Visit(TPanel& c) override {
        if (WindowText(entry_.window) != c.Caption) {
            ::SetWindowTextW(entry_.window, Wide(c.Caption));
            ::InvalidateRect(entry_.window, nullptr, TRUE);
        }
    }
    void Visit(TStatusBar& c) override {
        HWND bar = entry_.window;
        ::SendMessageW(bar, SB_SIMPLE, c.SimplePanel ? TRUE : FALSE, 0);
        if (c.SimplePanel) {
            ::SendMessageW(bar, SB_SETTEXTW, SB_SIMPLEID,
                           reinterpret_cast<LPARAM>(Wide(c.SimpleText)));
            return;
        }
        std::vector<int> edges;
        int right = 0;
        for (const auto& panel : c.Panels) {
            right += panel.Width;
            edges.push_back(right);
        }
        if (!edges.empty()) {
            edges.back() = -1;  // the last panel takes the rest of the bar
        }
        ::SendMessageW(bar, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
        for (std::size_t i = 0; i < c.Panels.size(); ++i) {
            ::SendMessageW(bar, SB_SETTEXTW, i, reinterpret_cast<LPARAM>(Wide(c.Panels[i].Text)));
        }
    }

  private:
    static void ShowItems(HWND combo, const std::vector<std::u16string>& items,
                          std::int32_t index) {
        const auto count = static_cast<std::size_t>(
            std::max<LRESULT>(::SendMessageW(combo, CB_GETCOUNT, 0, 0), 0));
        bool same = count == items.size();
        for (std::size_t i = 0; same && i < count; ++i) {
            const auto length = ::SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
            std::u16string item(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, u'\0');
            ::SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
            item.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
            same = item == items[i];
        }
        if (!same) {
            ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
            for (const auto& item : items) {
                ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item)));
            }
        }
        if (::SendMessageW(combo, CB_GETCURSEL, 0, 0) != index) {
            ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        }
    }

    // The text of an editable drop-down's edit box.
    static void ShowInnerText(HWND combo, const std::u16string& text, const TTextState& state) {
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        if (::GetComboBoxInfo(combo, &info) && info.hwndItem != nullptr) {
            ShowText(info.hwndItem, text);
            ShowSelection(info.hwndItem, state);
        }
    }

    static void ShowSelection(HWND edit, const TTextState& state) {
        const auto start = static_cast<LPARAM>(state.SelStart);
        const auto end = static_cast<LPARAM>(state.SelStart + state.SelLength);
        // The anchor first, the caret second: a selection made leftwards keeps its caret.
        if (state.CaretAtStart) {
            ::SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(end), start);
        } else {
            ::SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(start), end);
        }
    }

    TControlWindow& entry_;
};

}  // namespace

TFormWindows& TWin32Presenter::TState::Create(TForm& form, bool modal) {
    RegisterClasses();
    auto owned = std::make_unique<TFormWindows>();
    TFormWindows& windows = *owned;
    forms.push_back(std::move(owned));
    windows.form = &form;
    windows.modal = modal;
    HWND owner = static_cast<HWND>(form.OwnerWindow);
    if (owner == nullptr || !::IsWindow(owner)) {
        owner = static_cast<HWND>(platform::ApplicationWindow());
    }
    // A modal form opened from one of the module's forms stays above that form.
    if (modal) {
        for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
            TFormWindows& other = **it;
            if (&other != &windows && !other.forgotten && ::IsWindowVisible(other.window) &&
                ::IsWindowEnabled(other.window)) {
                owner = other.window;
                break;
            }
        }
    }
    windows.owner = owner != nullptr && ::IsWindow(owner) ? owner : nullptr;
    windows.font = MakeFont(form);

    const bool sizeable = form.Border == TFormBorder::SizeableToolWindow;
    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN |
                        (sizeable ? static_cast<DWORD>(WS_THICKFRAME) : 0u);
    const DWORD ex_style =
        sizeable ? static_cast<DWORD>(WS_EX_TOOLWINDOW) : static_cast<DWORD>(WS_EX_DLGMODALFRAME);
    HMENU menu = nullptr;
    if (form.Menu != nullptr) {
        menu = ::CreateMenu();
        AddMenuItems(menu, form.Menu->Items, windows.menu_commands, kFirstMenuCommand);
        MenuSignature(form.Menu->Items, windows.menu_signature);
    }
    RECT frame{0, 0, form.ClientWidth, form.ClientHeight};
    ::AdjustWindowRectEx(&frame, style, menu != nullptr, ex_style);
    const LONG width = frame.right - frame.left;
    const LONG height = frame.bottom - frame.top;
    LONG x = CW_USEDEFAULT;
    LONG y = CW_USEDEFAULT;
    if (form.Position == TFormPosition::OwnerFormCenter) {
        RECT area{};
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        RECT around = area;
        if (windows.owner != nullptr) {
            ::GetWindowRect(windows.owner, &around);
        }
        x = around.left + (around.right - around.left - width) / 2;
        y = around.top + (around.bottom - around.top - height) / 2;
        // Kept on the screen, the caption first.
        x = std::max<LONG>(area.left, std::min<LONG>(x, area.right - width));
        y = std::max<LONG>(area.top, std::min<LONG>(y, area.bottom - height));
    }
    windows.window =
        ::CreateWindowExW(ex_style, kFormClass, Wide(form.Caption), style, static_cast<int>(x),
                          static_cast<int>(y), static_cast<int>(width), static_cast<int>(height),
                          windows.owner, menu, ModuleInstance(), &windows);
    // Parents are registered before the controls inside them.
    TWindowMaker maker(windows);
    for (TControl* control : form.Controls()) {
        control->Accept(maker);
    }
    Refresh(windows);
    return windows;
}

void TWin32Presenter::TState::Destroy(TFormWindows& windows) {
    HWND owner = windows.modal ? windows.owner : nullptr;
    const bool was_active = ::GetActiveWindow() == windows.window;
    if (windows.window != nullptr) {
        ::DestroyWindow(windows.window);  // its children and its menu with it
    }
    if (windows.font != nullptr) {
        ::DeleteObject(windows.font);
    }
    if (owner != nullptr && was_active) {
        ::SetActiveWindow(owner);
    }
    forms.erase(std::remove_if(forms.begin(), forms.end(),
                               [&](const auto& entry) { return entry.get() == &windows; }),
                forms.end());
}

void TWin32Presenter::TState::Refresh(TFormWindows& windows) {
    TForm& form = *windows.form;
    ShowText(windows.window, form.Caption);
    for (auto& entry : windows.controls) {
        if (entry->inner_edit) {
            continue;
        }
        TControl& control = *entry->control;
        // Moved only when the model moved it: moving a drop-down closes its open list.
        const RECT bounds = BoundsOf(*entry);
        if (!::EqualRect(&entry->placed, &bounds)) {
            entry->placed = bounds;
            ::MoveWindow(entry->window, bounds.left, bounds.top, bounds.right - bounds.left,
                         bounds.bottom - bounds.top, TRUE);
        }
        TWindowUpdater updater(*entry);
        control.Accept(updater);
        if ((::IsWindowEnabled(entry->window) != FALSE) != control.Enabled) {
            ::EnableWindow(entry->window, control.Enabled ? TRUE : FALSE);
        }
        const bool shown = (::GetWindowLongW(entry->window, GWL_STYLE) & WS_VISIBLE) != 0;
        if (shown != entry->Shown()) {
            ::ShowWindow(entry->window, entry->Shown() ? SW_SHOWNA : SW_HIDE);
        }
    }
    if (form.Menu != nullptr) {
        std::u16string signature;
        MenuSignature(form.Menu->Items, signature);
        if (signature != windows.menu_signature) {
            windows.menu_signature = signature;
            windows.menu_commands.clear();
            HMENU menu = ::CreateMenu();
            AddMenuItems(menu, form.Menu->Items, windows.menu_commands, kFirstMenuCommand);
            HMENU old = ::GetMenu(windows.window);
            ::SetMenu(windows.window, menu);
            if (old != nullptr) {
                ::DestroyMenu(old);
            }
        }
    }
    FocusActive(windows);
}

void TWin32Presenter::TState::FocusActive(TFormWindows& windows) {
    if (::GetActiveWindow() != windows.window) {
        return;
    }
    HWND wanted = windows.window;
    if (TControl* active = windows.form->ActiveControl()) {
        if (HWND control = windows.WindowOf(active); control != nullptr) {
            wanted = control;
        }
    }
    HWND focus = ::GetFocus();
    if (focus != wanted && !::IsChild(wanted, focus)) {
        ::SetFocus(wanted);
    }
}

void TWin32Presenter::TState::Deliver(TFormWindows& windows, const TInputEvent& event) {
    ++windows.busy;
    windows.form->Perform(event);
    --windows.busy;
    if (windows.forgotten) {
        if (windows.busy == 0) {
            Destroy(windows);
        }
        return;
    }
    Refresh(windows);
}

void TWin32Presenter::TState::ContextMenu(TFormWindows& windows, TControlWindow* entry,
                                          POINT client) {
    TControl* control = entry != nullptr ? entry->control : nullptr;
    Deliver(windows, {.kind = TInputKind::ContextMenu,
                      .control = control,
                      .button = TMouseButton::Right,
                      .x = client.x,
                      .y = client.y});
    if (windows.forgotten || control == nullptr || control->PopupMenu == nullptr) {
        return;
    }
    HMENU menu = ::CreatePopupMenu();
    windows.popup_commands.clear();
    AddMenuItems(menu, control->PopupMenu->Items, windows.popup_commands, kFirstPopupCommand);
    POINT screen = client;
    ::ClientToScreen(entry->window, &screen);
    const auto chosen = static_cast<UINT>(::TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, windows.window, nullptr));
    ::DestroyMenu(menu);
    if (TMenuItem* item = CommandItem(windows.popup_commands, kFirstPopupCommand, chosen)) {
        Deliver(windows, {.kind = TInputKind::MenuItem, .item = item});
    }
}

// The person's input on a control's window (or the form's own, for entry null) goes to the
// form; true when it was taken, so the window's own handling must not run.
bool TWin32Presenter::TState::Input(TFormWindows& windows, TControlWindow* entry, HWND window,
                                    UINT message, WPARAM wparam, LPARAM lparam) {
    TControl* control = entry != nullptr ? entry->control : nullptr;
    const bool combo =
        entry != nullptr && (entry->kind == TWindowKind::List || entry->kind == TWindowKind::Combo);
    HWND combo_window = combo ? (entry->inner_edit ? ::GetParent(window) : window) : nullptr;
    const bool dropped =
        combo_window != nullptr && ::SendMessageW(combo_window, CB_GETDROPPEDSTATE, 0, 0) != 0;
    const POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    TStringGrid* grid = entry != nullptr && entry->kind == TWindowKind::Grid
                            ? static_cast<TStringGrid*>(control)
                            : nullptr;
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            const auto key = static_cast<std::uint16_t>(wparam);
            const TShiftState shift = ShiftNow();
            const bool plain = !Has(shift, TShiftState::Ctrl) && !Has(shift, TShiftState::Alt);
            if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_PROCESSKEY) {
                return message == WM_KEYDOWN && key != VK_PROCESSKEY;
            }
            // The open list of a drop-down, and opening it, are the list's own.
            if (dropped || (combo && (key == VK_F4 || (Has(shift, TShiftState::Alt) &&
                                                       (key == VK_UP || key == VK_DOWN))))) {
                return false;
            }
            // Letters and digits come as the characters the keyboard makes of them.
            if (plain && ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))) {
                return true;
            }
            drop_space = key == VK_SPACE && plain;
            Deliver(windows,
                    {.kind = TInputKind::KeyDown, .key = static_cast<TKey>(key), .shift = shift});
            // The system keys go on to the system: Alt+F4 closes, F10 and Alt open the menu.
            return message == WM_KEYDOWN || windows.forgotten;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP:
            return windows.forgotten;  // the keyboard's context menu key acts on its release
        case WM_CHAR: {
            if (dropped) {
                return false;
            }
            auto unit = static_cast<char16_t>(wparam);
            if (unit == u' ' && drop_space) {
                drop_space = false;
                return true;
            }
            if (unit < u' ' || unit == 0x7F) {
                return true;  // control characters of keys already performed
            }
            if (unit >= 0xD800 && unit < 0xDC00) {
                windows.pending_high_surrogate = unit;
                return true;
            }
            std::u16string text;
            if (unit >= 0xDC00 && unit < 0xE000 && windows.pending_high_surrogate != 0) {
                text.push_back(windows.pending_high_surrogate);
            }
            windows.pending_high_surrogate = 0;
            text.push_back(unit);
            Deliver(windows, {.kind = TInputKind::Text, .text = text});
            return true;
        }
        case WM_IME_CHAR:
            return true;  // the composition's result has been typed already
        case WM_IME_COMPOSITION: {
            if ((lparam & GCS_RESULTSTR) == 0) {
                return false;
            }
            HIMC context = ::ImmGetContext(window);
            const LONG bytes = ::ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
            std::u16string text(static_cast<std::size_t>(std::max<LONG>(bytes, 0)) / 2, u'\0');
            if (bytes > 0) {
                ::ImmGetCompositionStringW(context, GCS_RESULTSTR, text.data(),
                                           static_cast<DWORD>(bytes));
            }
            ::ImmReleaseContext(window, context);
            if (!text.empty()) {
                Deliver(windows, {.kind = TInputKind::Text, .text = text});
            }
            return true;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_MBUTTONUP: {
            const bool down = message != WM_LBUTTONUP && message != WM_MBUTTONUP;
            const bool middle = message == WM_MBUTTONDOWN || message == WM_MBUTTONUP;
            TShiftState shift = TShiftState::None;
            if ((wparam & MK_SHIFT) != 0) {
                shift = shift | TShiftState::Shift;
            }
            if ((wparam & MK_CONTROL) != 0) {
                shift = shift | TShiftState::Ctrl;
            }
            if (::GetKeyState(VK_MENU) < 0) {
                shift = shift | TShiftState::Alt;
            }
            Deliver(windows, {.kind = down ? TInputKind::MouseDown : TInputKind::MouseUp,
                              .control = control,
                              .shift = shift,
                              .button = middle ? TMouseButton::Middle : TMouseButton::Left,
                              .x = point.x,
                              .y = point.y});
            // A column border dragged keeps the mouse until it is let go, wherever it goes.
            if (!windows.forgotten && grid != nullptr && grid->SizingColumn()) {
                ::SetCapture(window);
            } else if (::GetCapture() == window) {
                ::ReleaseCapture();
            }
            // A drop-down opens its list as a click does.
            return !combo || windows.forgotten;
        }
        case WM_MOUSEMOVE:
            if (control != nullptr &&
                (control->OnMouseMove || (grid != nullptr && grid->SizingColumn()))) {
                Deliver(windows, {.kind = TInputKind::MouseMove,
                                  .control = control,
                                  .x = point.x,
                                  .y = point.y});
            }
            return false;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            return true;
        case WM_RBUTTONUP:
            ContextMenu(windows, entry, point);
            return true;
        case WM_CONTEXTMENU: {
            // From the keyboard (the point is -1, -1): the menu opens over the control.
            RECT client{};
            ::GetClientRect(window, &client);
            POINT at{client.right / 2, client.bottom / 2};
            if (lparam != -1) {
                at = point;
                ::ScreenToClient(window, &at);
            }
            ContextMenu(windows, entry, at);
            return true;
        }
        case WM_MOUSEWHEEL:
            return combo && !dropped;
        default:
            return false;
    }
}

namespace {

LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    TControlWindow* entry = ControlOf(window);
    if (entry == nullptr || g_state == nullptr) {
        return ::DefWindowProcW(window, message, wparam, lparam);
    }
    const WNDPROC native = entry->native;
    if (message == WM_GETDLGCODE) {
        // A host's IsDialogMessage must hand every key to the form.
        return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
    }
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(native));
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return ::CallWindowProcW(native, window, message, wparam, lparam);
    }
    TFormWindows& windows = *entry->owner;
    if (!windows.forgotten && g_state->Input(windows, entry, window, message, wparam, lparam)) {
        return 0;
    }
    return ::CallWindowProcW(native, window, message, wparam, lparam);
}

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
            // The controls inside a panel notify the form.
            return ::SendMessageW(::GetAncestor(window, GA_ROOT), message, wparam, lparam);
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = ::BeginPaint(window, &paint);
            RECT client{};
            ::GetClientRect(window, &client);
            ::DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
            const std::u16string caption = WindowText(window);
            if (!caption.empty()) {
                ::SetBkMode(dc, TRANSPARENT);
                HGDIOBJ old = ::SelectObject(
                    dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(window, WM_GETFONT, 0, 0)));
                ::DrawTextW(dc, Wide(caption), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
                ::SelectObject(dc, old);
            }
            ::EndPaint(window, &paint);
            return 0;
        }
        default:
            return ::DefWindowProcW(window, message, wparam, lparam);
    }
}

LRESULT CALLBACK GridProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    TControlWindow* entry = ControlOf(window);
    if (entry == nullptr || g_state == nullptr || entry->owner->forgotten) {
        return ::DefWindowProcW(window, message, wparam, lparam);
    }
    auto& grid = static_cast<TStringGrid&>(*entry->control);
    TFormWindows& windows = *entry->owner;
    if (message == win32::GridCellMessage()) {
        const auto col = static_cast<std::int32_t>(wparam);
        const auto row = static_cast<std::int32_t>(lparam);
        if (col < 0 || row < 0 || col >= grid.ColCount() || row >= grid.RowCount()) {
            return -1;
        }
        grid.ScrollToRow(row);
        g_state->Refresh(windows);
        const TGridRect cell = grid.CellBounds(col, row);
        return MAKELRESULT((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    }
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
            // The editor's drop-down notifies the form.
            return ::SendMessageW(::GetAncestor(window, GA_ROOT), message, wparam, lparam);
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = ::BeginPaint(window, &paint);
            RECT client{};
            ::GetClientRect(window, &client);
            HWND focus = ::GetFocus();
            win32::PaintGrid(dc, client, grid, focus == window || ::IsChild(window, focus));
            ::EndPaint(window, &paint);
            return 0;
        }
        case WM_PRINTCLIENT: {
            RECT client{};
            ::GetClientRect(window, &client);
            win32::PaintGrid(reinterpret_cast<HDC>(wparam), client, grid, false);
            return 0;
        }
        case WM_VSCROLL:
        case WM_MOUSEWHEEL:
            if (win32::ScrollGrid(window, grid, message, wparam)) {
                g_state->Refresh(windows);
            }
            return 0;
        case WM_SIZE:
            win32::ShowGridScrollBar(window, grid);
            return 0;
        case WM_SETCURSOR:
            if (LOWORD(lparam) == HTCLIENT) {
                POINT at{};
                ::GetCursorPos(&at);
                ::ScreenToClient(window, &at);
                const bool border = grid.SizingColumn() || grid.ColumnBorderAt(at.x, at.y) >= 0;
                const auto cursor = reinterpret_cast<LPCWSTR>(
                    border                                        ? IDC_SIZEWE
                    : grid.MouseCursor == TMouseCursor::HandPoint ? IDC_HAND
                                                                  : IDC_ARROW);
                ::SetCursor(::LoadCursorW(nullptr, cursor));
                return TRUE;
            }
            break;
        default:
            break;
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        auto* windows = static_cast<TFormWindows*>(create->lpCreateParams);
        windows->window = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(windows));
        return ::DefWindowProcW(window, message, wparam, lparam);
    }
    TFormWindows* windows = FormOf(window);
    if (windows == nullptr || g_state == nullptr || windows->forgotten) {
        return ::DefWindowProcW(window, message, wparam, lparam);
    }
    if (message == win32::QueryMessage()) {
        if (wparam == win32::kQueryControl) {
            const auto* name = reinterpret_cast<const char16_t*>(lparam);
            TControl* control = name != nullptr ? windows->form->FindControl(name) : nullptr;
            return reinterpret_cast<LRESULT>(control != nullptr ? windows->WindowOf(control)
                                                                : nullptr);
        }
        if (wparam == win32::kQueryFormName) {
            auto* buffer = reinterpret_cast<char16_t*>(lparam);
            const std::u16string& name = windows->form->Name;
            const std::size_t length = std::min<std::size_t>(name.size(), win32::kNameCapacity - 1);
            std::copy_n(name.begin(), length, buffer);
            buffer[length] = u'\0';
            return static_cast<LRESULT>(length);
        }
        return 0;
    }
    switch (message) {
        case WM_CLOSE:
            g_state->Deliver(*windows, {.kind = TInputKind::CloseBox});
            return 0;
        case WM_COMMAND: {
            if (lparam == 0) {
                const UINT id = LOWORD(wparam);
                if (TMenuItem* item = CommandItem(windows->menu_commands, kFirstMenuCommand, id)) {
                    g_state->Deliver(*windows, {.kind = TInputKind::MenuItem, .item = item});
                }
                return 0;
            }
            TControlWindow* entry = ControlOf(reinterpret_cast<HWND>(lparam));
            if (entry == nullptr || entry->owner != windows) {
                return 0;
            }
            const UINT code = HIWORD(wparam);
            if (code == CBN_SELENDOK) {
                const auto index =
                    static_cast<std::int32_t>(::SendMessageW(entry->window, CB_GETCURSEL, 0, 0));
                g_state->Deliver(
                    *windows,
                    {.kind = TInputKind::Choose, .control = entry->control, .index = index});
            } else if (code == CBN_SELENDCANCEL || code == CBN_CLOSEUP) {
                g_state->Refresh(*windows);
            }
            // Buttons were pressed through the mouse and keys that reached the form already.
            return 0;
        }
        case WM_ACTIVATE:
            if (LOWORD(wparam) != WA_INACTIVE) {
                g_state->FocusActive(*windows);
            }
            return 0;
        case WM_SETFOCUS:
            g_state->FocusActive(*windows);
            return 0;
        case WM_SIZE:
            if (wparam != SIZE_MINIMIZED &&
                windows->form->Border == TFormBorder::SizeableToolWindow) {
                windows->form->ClientWidth = LOWORD(lparam);
                windows->form->ClientHeight = HIWORD(lparam);
                windows->form->Realign();
                g_state->Refresh(*windows);
            }
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
        default:
            break;
    }
    if (g_state->Input(*windows, nullptr, window, message, wparam, lparam)) {
        return 0;
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

TWin32Presenter::TWin32Presenter() : state_(std::make_unique<TState>()) {
    g_state = state_.get();
}

TWin32Presenter::~TWin32Presenter() {
    // The module is going away: its windows and classes must not outlive its code.
    while (!state_->forms.empty()) {
        TFormWindows& windows = *state_->forms.back();
        windows.busy = 0;
        state_->Destroy(windows);
    }
    if (state_->classes_registered) {
        ::UnregisterClassW(kFormClass, ModuleInstance());
        ::UnregisterClassW(kPanelClass, ModuleInstance());
        ::UnregisterClassW(win32::kGridClass, ModuleInstance());
    }
    g_state = nullptr;
}

TModalResult LN_CDECL TWin32Presenter::RunModal(TForm& form) {
    TFormWindows& windows = state_->Create(form, true);
    HWND window = windows.window;
    if (window == nullptr) {
        return TModalResult::Cancel;  // no window could be made: nobody can answer the form
    }
    // As a modal form does: every other window of the thread, its owner and the module's
    // modeless forms among them, takes no input until it closes.
    std::vector<HWND> disabled;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectTopLevel,
                        reinterpret_cast<LPARAM>(&disabled));
    if (windows.owner != nullptr) {
        disabled.push_back(windows.owner);
    }
    std::erase_if(disabled, [&](HWND other) {
        return other == window || !::IsWindowVisible(other) || !::IsWindowEnabled(other);
    });
    for (HWND other : disabled) {
        ::EnableWindow(other, FALSE);
    }
    ::ShowWindow(window, SW_SHOW);
    ::SetActiveWindow(window);
    state_->FocusActive(windows);
    MSG message;
    while (form.ModalResult == TModalResult::None && state_->Find(form) != nullptr) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // The application is quitting: the form ends as cancelled and the quit goes on.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got == -1) {
            break;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    for (auto it = disabled.rbegin(); it != disabled.rend(); ++it) {
        if (::IsWindow(*it)) {
            ::EnableWindow(*it, TRUE);
        }
    }
    return form.ModalResult != TModalResult::None ? form.ModalResult : TModalResult::Cancel;
}

void LN_CDECL TWin32Presenter::Show(TForm& form) {
    TFormWindows* windows = state_->Find(form);
    if (windows == nullptr) {
        windows = &state_->Create(form, false);
    }
    ::ShowWindow(windows->window, SW_SHOW);
    ::SetActiveWindow(windows->window);
    state_->FocusActive(*windows);
}

void LN_CDECL TWin32Presenter::Forget(TForm& form) {
    TFormWindows* windows = state_->Find(form);
    if (windows == nullptr) {
        return;
    }
    windows->forgotten = true;
    if (windows->busy > 0) {
        // Its input is still being handled: out of sight now, destroyed when that is done.
        ::ShowWindow(windows->window, SW_HIDE);
        return;
    }
    state_->Destroy(*windows);
}

void LN_CDECL TWin32Presenter::Changed(TForm& form, TControl* /*control*/) {
    TFormWindows* windows = state_->Find(form);
    // Input being handled refreshes the whole form when it is done.
    if (windows != nullptr && windows->busy == 0) {
        state_->Refresh(*windows);
    }
}

platform::MessageBoxResult LN_CDECL TWin32Presenter::Message(const TMessageRequest& request) {
    // A module that replaced its boxes (a test's recorder) keeps them replaced.
    if (platform::HasMessageBoxHandler()) {
        return platform::ShowMessageBox(request.Text, request.Caption, request.Kind);
    }
    return platform::ShowMessageBoxOwnedBy(state_->ActiveWindow(), request.Text, request.Caption,
                                           request.Kind);
}

bool LN_CDECL TWin32Presenter::ChooseFile(TFileDialog& dialog) {
    // Pairs separated by '|' become the dialog's NUL-separated list, ending in two NULs.
    std::u16string filter = dialog.Filter;
    std::replace(filter.begin(), filter.end(), u'|', u'\0');
    filter.append(2, u'\0');
    std::u16string extension = dialog.DefaultExt;
    if (!extension.empty() && extension.front() == u'.') {
        extension.erase(0, 1);
    }
    std::u16string path(32768, u'\0');
    std::copy_n(dialog.FileName.begin(), std::min(dialog.FileName.size(), path.size() - 1),
                path.begin());
    OPENFILENAMEW chooser{};
    chooser.lStructSize = sizeof(chooser);
    chooser.hwndOwner = state_->ActiveWindow();
    chooser.lpstrFilter = dialog.Filter.empty() ? nullptr : Wide(filter);
    chooser.nFilterIndex = 1;
    chooser.lpstrFile = reinterpret_cast<LPWSTR>(path.data());
    chooser.nMaxFile = static_cast<DWORD>(path.size());
    chooser.lpstrInitialDir = dialog.InitialDir.empty() ? nullptr : Wide(dialog.InitialDir);
    chooser.lpstrTitle = dialog.Title.empty() ? nullptr : Wide(dialog.Title);
    chooser.lpstrDefExt = extension.empty() ? nullptr : Wide(extension);
    chooser.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR;
    const struct {
        std::uint32_t option;
        DWORD flag;
    } flags[] = {{kFileMustExist, OFN_FILEMUSTEXIST},
                 {kOverwritePrompt, OFN_OVERWRITEPROMPT},
                 {kPathMustExist, OFN_PATHMUSTEXIST},
                 {kHideReadOnly, OFN_HIDEREADONLY},
                 {kEnableSizing, OFN_ENABLESIZING}};
    for (const auto& entry : flags) {
        if ((dialog.Options & entry.option) != 0) {
            chooser.Flags |= entry.flag;
        }
    }
    const BOOL chosen = dialog.Kind == TFileDialogKind::Open ? ::GetOpenFileNameW(&chooser)
                                                             : ::GetSaveFileNameW(&chooser);
    if (!chosen) {
        return false;
    }
    dialog.FileName = path.substr(0, path.find(u'\0'));
    return true;
}

platform::TClipboard& LN_CDECL TWin32Presenter::Clipboard() {
    return platform::SystemClipboard();
}

void* TWin32Presenter::WindowOf(const TForm& form) const {
    TFormWindows* windows = state_->Find(form);
    return windows != nullptr ? windows->window : nullptr;
}

}  // namespace lithonote::ui
