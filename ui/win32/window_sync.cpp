/*
 * Keeps each form's Windows windows in step with its model. Create registers the window classes
 * once and makes the hidden top-level window. It then visits each model control with TWindowMaker,
 * which makes and subclasses a child window and records one TControlWindow per window in the
 * form's TFormWindows. Refresh visits each control with TWindowUpdater and changes a window only
 * where it differs from the model. Deliver passes input to the form's Perform with the busy count
 * raised, then refreshes the form. If the form was forgotten meanwhile and no delivery is still
 * running, Deliver destroys it instead. forms_ is in creation order, and ActiveWindow and the
 * modal owner search walk it newest first.
 */
#include "ui/win32/window_sync.h"

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/application_window.h"
#include "ui/model/string_grid.h"
#include "ui/win32/form_windows.h"
#include "ui/win32/grid_window.h"
#include "ui/win32/menus.h"
#include "ui/win32/ui_fonts.h"
#include "ui/win32/window_procs.h"

namespace lithonote::ui::win32 {

// char16_t text is handed to the wide-character API, which needs both types to be 16-bit units.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 units");

namespace {

// Each window's id is this plus the count of entries made before it. Combo inner edits take
// entries too, so the third entry made gets 102.
constexpr int kFirstControlId = 100;
// How far a drop-down's list reaches below its box.
constexpr int kDropDownHeight = 200;

// Setting a text the window already shows would move its caret and flicker.
void ShowText(HWND window, const std::u16string& text) {
    if (WindowText(window) != text) {
        ::SetWindowTextW(window, Wide(text));
    }
}

// The module holding this code, found from the address of a static, so classes are registered
// under it even when it is not the process's executable. The unchanged reference count means
// nothing has to free it.
HINSTANCE ModuleInstance() {
    static const char anchor = 0;
    HMODULE module = nullptr;
    ::GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(&anchor), &module);
    return module;
}

// The form's font, in points, or its stand-in.
HFONT MakeFont(const TForm& form) {
    HDC dc = ::GetDC(nullptr);
    // Points to pixels: size × dots per inch / 72, rounded by MulDiv. 9 points gives 12 pixels at
    // 96 dpi and 15 at 120.
    const int height = ::MulDiv(form.FontSize, ::GetDeviceCaps(dc, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, dc);
    // Null when no face is found; FontOf then falls back to DEFAULT_GUI_FONT, which Destroy never
    // deletes.
    return CreateUiFont(form.FontName, height, false);
}

HFONT FontOf(const TFormWindows& windows) {
    return windows.font != nullptr ? windows.font
                                   : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

// A label sizes itself to its caption.
SIZE CaptionSize(const TFormWindows& windows, const std::u16string& caption) {
    HDC dc = ::GetDC(windows.window);
    // Measured with the same font the label window is given in Make.
    HGDIOBJ old = ::SelectObject(dc, FontOf(windows));
    RECT bounds{0, 0, 0, 0};
    ::DrawTextW(dc, Wide(caption), -1, &bounds, DT_CALCRECT | DT_SINGLELINE);
    ::SelectObject(dc, old);
    ::ReleaseDC(windows.window, dc);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

RECT BoundsOf(const TControlWindow& entry) {
    // A grid's editor stands where its grid puts it, over the cell inside its grid lines.
    const TControl& c = *entry.control;
    RECT bounds{c.Left, c.Top, c.Left + c.Width, c.Top + c.Height};
    // Only a label with both width and height zero takes its caption's size. A caption measured as
    // 54×15 gives a 54×15 label.
    if (entry.kind == TWindowKind::Label && c.Width == 0 && c.Height == 0) {
        const SIZE size = CaptionSize(*entry.owner, static_cast<const TLabel&>(c).Caption);
        bounds.right = c.Left + size.cx;
        bounds.bottom = c.Top + size.cy;
    }
    // A combo box's window height includes its dropped list. A box at Top 10 with Height 21 gets a
    // bottom of 231.
    if (entry.kind == TWindowKind::List || entry.kind == TWindowKind::Combo) {
        bounds.bottom += kDropDownHeight;
    }
    return bounds;
}

// Makes each control's window, as the kind of model it shows.
class TWindowMaker final : public TControlVisitor {
  public:
    // Appends to windows_.controls in visit order; later lookups of parents rely on that order.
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
        // A drop-down list has no edit box; the editable style goes through MakeEditableDropDown
        // with no cell editor.
        const bool list = c.Style == TComboStyle::DropDownList;
        if (list) {
            Make(c, TWindowKind::List, WC_COMBOBOXW, u"",
                 WS_VSCROLL | WS_TABSTOP | static_cast<DWORD>(CBS_DROPDOWNLIST), 0);
        } else {
            MakeEditableDropDown(c, nullptr);
        }
    }
    void Visit(TCheckBox& c) override {
        // A plain check box does not toggle itself: the check mark changes only when Refresh
        // copies the model's Checked.
        Make(c, TWindowKind::Check, L"BUTTON", c.Caption, BS_CHECKBOX | WS_TABSTOP, 0);
    }
    void Visit(TButton& c) override {
        // The Ok button is the default push button.
        const DWORD style = c.ModalResult == TModalResult::Ok ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        Make(c, TWindowKind::Button, L"BUTTON", c.Caption, style | WS_TABSTOP, 0);
    }
    void Visit(TPanel& c) override { Make(c, TWindowKind::Panel, kPanelClass, c.Caption, 0, 0); }
    void Visit(TStatusBar& c) override {
        Make(c, TWindowKind::StatusBar, STATUSCLASSNAMEW, u"",
             CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER, 0);
    }
    void Visit(TStringGrid& c) override {
        Make(c, TWindowKind::Grid, kGridClass, u"", WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
    }
    // Both editor windows are children of the grid's window, made hidden.
    void Visit(TInplaceEditor& c) override {
        // An in-place editor gets two windows: a plain edit and an editable combo marked
        // alternate. The updater uses that flag to tell them apart.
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
        // The combo's inner edit gets an entry of its own, so its keys reach ControlProc too.
        // inner_edit makes Refresh skip that entry; the outer entry fills it through
        // ShowInnerText.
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
        // A nested control's parent window must already have an entry; otherwise the form's window
        // is the parent.
        HWND parent = control.Parent != nullptr ? windows_.WindowOf(control.Parent) : nullptr;
        const RECT bounds = BoundsOf(*entry);
        entry->placed = bounds;
        // The id is taken from the count before this entry is pushed.
        const auto id = static_cast<std::intptr_t>(kFirstControlId + windows_.controls.size());
        // Made without WS_VISIBLE; Refresh shows the window when the model says so.
        entry->window = ::CreateWindowExW(
            ex_style, window_class, Wide(text), WS_CHILD | WS_CLIPSIBLINGS | style, bounds.left,
            bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
            parent != nullptr ? parent : windows_.window, reinterpret_cast<HMENU>(id),
            ModuleInstance(), nullptr);
        ::SendMessageW(entry->window, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(windows_)),
                       FALSE);
        Subclass(*entry, control.ImeOff);
        windows_.controls.push_back(std::move(entry));
        // The reference stays valid after later pushes, because entries are held by unique_ptr.
        return *windows_.controls.back();
    }

    // User data is set before the procedure is swapped, so ControlProc finds the entry from the
    // first message on. A null input context keeps the IME from composing in the control.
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

    // Repaints without erasing, since the grid's WM_ERASEBKGND already claims the background.
    void Visit(TStringGrid& c) override {
        ShowGridScrollBar(entry_.window, c);
        ::InvalidateRect(entry_.window, nullptr, FALSE);
    }
    void Visit(TInplaceEditor& c) override {
        if (!entry_.alternate) {
            ShowText(entry_.window, c.Text);
            ShowSelection(entry_.window, c);
            return;
        }
        // The combo's selection is the item equal to the text. With Items {"A","B"}, Text "B"
        // selects 1 and Text "C" gives -1.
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
        // The check is set only when it differs from the model.
        if (static_cast<WPARAM>(::SendMessageW(entry_.window, BM_GETCHECK, 0, 0)) != check) {
            ::SendMessageW(entry_.window, BM_SETCHECK, check, 0);
        }
    }
    void Visit(TButton& c) override { ShowText(entry_.window, c.Caption); }
    // The caption is drawn in WM_PAINT, so a new caption needs the whole panel painted again.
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
        // SB_SETPARTS takes right edges, not widths. Widths 80, 120 and 60 give edges 80, 200, -1.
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
    // Rebuilds the list only when an item text differs, so an unchanged list is not reset.
    static void ShowItems(HWND combo, const std::vector<std::u16string>& items,
                          std::int32_t index) {
        const auto count = static_cast<std::size_t>(
            std::max<LRESULT>(::SendMessageW(combo, CB_GETCOUNT, 0, 0), 0));
        bool same = count == items.size();
        for (std::size_t i = 0; same && i < count; ++i) {
            const auto length = ::SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
            // CB_GETLBTEXTLEN can answer CB_ERR, which is clamped to 0; the extra unit holds the
            // terminator.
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
        // An index of -1 passed to CB_SETCURSEL clears the selection.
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

    // SelStart 2, SelLength 3 with CaretAtStart sends EM_SETSEL(5, 2), leaving the caret at 2.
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

// Each Destroy erases the back entry, so the loop destroys the newest form first and ends when
// none are left.
TWindowSync::~TWindowSync() {
    while (!forms_.empty()) {
        TFormWindows& windows = *forms_.back();
        windows.busy = 0;
        Destroy(windows);
    }
    // The classes are unregistered only after every window made from them is destroyed.
    if (classes_registered_) {
        ::UnregisterClassW(kFormClass, ModuleInstance());
        ::UnregisterClassW(kPanelClass, ModuleInstance());
        ::UnregisterClassW(kGridClass, ModuleInstance());
    }
}

// Forgotten forms are passed over, so a form still busy while being forgotten is not found here.
TFormWindows* TWindowSync::Find(const TForm& form) {
    for (auto& entry : forms_) {
        if (entry->form == &form && !entry->forgotten) {
            return entry.get();
        }
    }
    return nullptr;
}

// Registers the classes once per synchroniser. The bar classes give the status bar its window
// class.
void TWindowSync::RegisterClasses() {
    if (classes_registered_) {
        return;
    }
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&controls);
    WNDCLASSEXW form_class{};
    form_class.cbSize = sizeof(form_class);
    form_class.lpfnWndProc = &FormProc;
    form_class.hInstance = ModuleInstance();
    form_class.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // The system-colour brush is passed as colour index plus one.
    form_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    form_class.lpszClassName = kFormClass;
    ::RegisterClassExW(&form_class);
    // The panel and grid classes copy the form class's instance and cursor.
    WNDCLASSEXW panel_class = form_class;
    panel_class.lpfnWndProc = &PanelProc;
    panel_class.lpszClassName = kPanelClass;
    ::RegisterClassExW(&panel_class);
    WNDCLASSEXW grid_class = form_class;
    grid_class.lpfnWndProc = &GridProc;
    grid_class.hbrBackground = nullptr;  // it paints every pixel itself
    grid_class.lpszClassName = kGridClass;
    ::RegisterClassExW(&grid_class);
    classes_registered_ = true;
}

// The newest form that is not forgotten and still enabled, so a form disabled under a modal one is
// skipped. With none, the answer is the application window.
HWND TWindowSync::ActiveWindow() {
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
        if (!(*it)->forgotten && ::IsWindowEnabled((*it)->window)) {
            return (*it)->window;
        }
    }
    return static_cast<HWND>(platform::ApplicationWindow());
}

// The entry is pushed before its window exists, so FormProc's WM_NCCREATE can store it.
TFormWindows& TWindowSync::Create(TForm& form, bool modal) {
    RegisterClasses();
    auto owned = std::make_unique<TFormWindows>();
    TFormWindows& windows = *owned;
    forms_.push_back(std::move(owned));
    windows.sync = this;
    windows.form = &form;
    windows.modal = modal;
    // An owner given as a dead or null window gives way to the application window.
    HWND owner = static_cast<HWND>(form.OwnerWindow);
    if (owner == nullptr || !::IsWindow(owner)) {
        owner = static_cast<HWND>(platform::ApplicationWindow());
    }
    // A modal form opened from one of the module's forms stays above that form.
    if (modal) {
        // A modal form is owned by the newest visible, enabled form, so it stays above that form.
        for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
            TFormWindows& other = **it;
            if (&other != &windows && !other.forgotten && ::IsWindowVisible(other.window) &&
                ::IsWindowEnabled(other.window)) {
                owner = other.window;
                break;
            }
        }
    }
    // Null when no live owner was found.
    windows.owner = owner != nullptr && ::IsWindow(owner) ? owner : nullptr;
    windows.font = MakeFont(form);

    const bool sizeable = form.Border == TFormBorder::SizeableToolWindow;
    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN |
                        (sizeable ? static_cast<DWORD>(WS_THICKFRAME) : 0u);
    const DWORD ex_style =
        sizeable ? static_cast<DWORD>(WS_EX_TOOLWINDOW) : static_cast<DWORD>(WS_EX_DLGMODALFRAME);
    // The menu is made first, because the frame size depends on whether there is a menu bar.
    HMENU menu = MakeMainMenu(windows);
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
        // Centred on the owner, or on the work area when there is none. A 500-wide form over an
        // owner at left 1700 and 400 wide gets x = 1650, which clamps to 1420 in a 1920-wide area.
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
    // Brings every control to the model and shows the ones it should; the form itself stays hidden
    // until RunModal or Show.
    Refresh(windows);
    return windows;
}

void TWindowSync::Destroy(TFormWindows& windows) {
    // Read before DestroyWindow: only a modal form that was active gives activation back to its
    // owner.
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
    // Frees the TFormWindows, so the reference must not be used after this call.
    forms_.erase(std::remove_if(forms_.begin(), forms_.end(),
                                [&](const auto& entry) { return entry.get() == &windows; }),
                 forms_.end());
}

void TWindowSync::Refresh(TFormWindows& windows) {
    TForm& form = *windows.form;
    ShowText(windows.window, form.Caption);
    for (auto& entry : windows.controls) {
        // Inner edits are updated through their combo's entry.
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
        // Checks the window's own WS_VISIBLE bit: IsWindowVisible is false while any parent is
        // hidden. SW_SHOWNA shows the window without activating it.
        const bool shown = (::GetWindowLongW(entry->window, GWL_STYLE) & WS_VISIBLE) != 0;
        if (shown != entry->Shown()) {
            ::ShowWindow(entry->window, entry->Shown() ? SW_SHOWNA : SW_HIDE);
        }
    }
    SyncMainMenu(windows);
    FocusActive(windows);
}

void TWindowSync::FocusActive(TFormWindows& windows) {
    // Focus is moved only within the active form, so other windows keep theirs.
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
    // Focus already inside the wanted window, such as a combo's inner edit, is left alone.
    if (focus != wanted && !::IsChild(wanted, focus)) {
        ::SetFocus(wanted);
    }
}

void TWindowSync::Deliver(TFormWindows& windows, const TInputEvent& event) {
    // busy counts deliveries in progress. Only the outermost delivery destroys a form forgotten
    // during Perform.
    ++windows.busy;
    windows.form->Perform(event);
    --windows.busy;
    if (windows.forgotten) {
        if (windows.busy == 0) {
            Destroy(windows);
        }
        return;
    }
    // Input is followed by a full refresh, which is why Changed skips refreshing while busy.
    Refresh(windows);
}

}  // namespace lithonote::ui::win32
