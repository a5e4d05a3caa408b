/*
 * Plays script actions on this thread's real windows by posting the messages a person's mouse and
 * keyboard would make, one step per timer tick. Start sets a thread timer and two hooks, and their
 * callbacks reach the player through g_player. Each Tick first puts back any keyboard state
 * PressKey saved and notes new forms, photographing them. It then answers any newly shown dialog,
 * and otherwise either finishes a two-step action (a drop-down list or a context menu) or runs the
 * next queued line on the topmost enabled form. The hooks call Closing so a form is photographed
 * before it is hidden or destroyed, and Finish reports leftover lines and kills the timer.
 */
#include "ui/script/window_script.h"

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/utf8.h"
#include "ui/model/actions.h"
#include "ui/model/input.h"
#include "ui/script/window_capture.h"
#include "ui/win32/form_windows.h"

namespace lithonote::ui::win32 {
namespace {

using platform::MessageBoxResult;

// The player whose timer and hook run on this thread.
TWindowScript* g_player = nullptr;

// The static text of a message box, and the file name boxes of a common file dialog.
constexpr int kMessageTextId = 0xFFFF;
// Dialog item ids looked up in AnswerBox: the combo is tried first, and the edit only when there
// is no combo.
constexpr int kFileNameCombo = 0x47C;
constexpr int kFileNameEdit = 0x480;
// Period of the thread timer set in Start; each expiry runs one Tick.
constexpr UINT kTickMilliseconds = 40;

// Class names longer than 63 characters are cut off; a failed GetClassNameW returns 0, giving an
// empty string that matches no class compared here.
std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    const int length = ::GetClassNameW(window, name, 64);
    return std::wstring(name, static_cast<std::size_t>(std::max(length, 0)));
}

// Named, not a lambda: the 32-bit system calls it with its own convention.
BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    // list is the address of ThreadWindows' vector, passed through the LPARAM; returning TRUE
    // keeps the enumeration going.
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// Top-level windows of the calling thread; Tick, NoteForms and ContinuePending scan this list by
// class to find forms, dialogs and the open context menu.
std::vector<HWND> ThreadWindows() {
    std::vector<HWND> windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Each coordinate is cut to 16 bits: an x of -5 goes as 0xFFFB and reads back as -5 when the
// receiver takes the word as signed.
LPARAM PointParam(POINT point) {
    return MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
}

// Client coordinates, so a 75x23 client gives (37, 11) by integer division.
POINT CentreOf(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    return {client.right / 2, client.bottom / 2};
}

// A left click as the mouse makes it: over the point, pressed, released.
void PostClick(HWND window, POINT point) {
    ::PostMessageW(window, WM_MOUSEMOVE, 0, PointParam(point));
    ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(point));
    ::PostMessageW(window, WM_LBUTTONUP, 0, PointParam(point));
}

// A menu item's caption as the menu shows it, without its shortcut text.
std::u16string MenuCaption(HMENU menu, int position) {
    wchar_t text[256] = {};
    const int length =
        ::GetMenuStringW(menu, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
    std::u16string caption(reinterpret_cast<const char16_t*>(text),
                           static_cast<std::size_t>(std::max(length, 0)));
    // The tab separates the caption from its shortcut text, so "Save\tCtrl+S" gives "Save"; with
    // no tab, find returns npos and substr keeps the whole string. Captions past 255 units are cut
    // off.
    return caption.substr(0, caption.find(u'\t'));
}

// The wanted text is compared with the shown caption as it is and after StripAccelerator or
// PlainCaption is applied to it; the wanted text itself is never changed.
bool CaptionMatches(const std::u16string& shown, const std::u16string& wanted) {
    return shown == wanted || StripAccelerator(shown) == wanted || PlainCaption(shown) == wanted;
}

// The position of the item of that caption in the menu, or -1.
int FindMenuItem(HMENU menu, const std::u16string& caption) {
    // Separators are skipped since they carry no caption; if GetMenuItemCount fails with -1 the
    // loop never runs and -1 is returned.
    const int count = ::GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        if ((::GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_SEPARATOR) ==
                0 &&
            CaptionMatches(MenuCaption(menu, position), caption)) {
            return position;
        }
    }
    return -1;
}

// The first shown child window of that class.
HWND VisibleChild(HWND parent, const wchar_t* window_class) {
    // FindWindowExW continues after child, so each child of that class is tried in turn until a
    // visible one is found.
    for (HWND child = ::FindWindowExW(parent, nullptr, window_class, nullptr); child != nullptr;
         child = ::FindWindowExW(parent, child, window_class, nullptr)) {
        if (::IsWindowVisible(child)) {
            return child;
        }
    }
    return nullptr;
}

// The form window is on this thread, so SendMessageW calls its procedure directly and name's
// buffer stays alive throughout; the result is the control's window, or null.
HWND QueryControl(HWND form, const std::u16string& name) {
    return reinterpret_cast<HWND>(::SendMessageW(form, QueryMessage(), kQueryControl,
                                                 reinterpret_cast<LPARAM>(name.c_str())));
}

// The form writes its name into the buffer and returns its length; a zero or negative result gives
// an empty name.
std::u16string QueryFormName(HWND form) {
    char16_t name[kNameCapacity] = {};
    const auto length =
        ::SendMessageW(form, QueryMessage(), kQueryFormName, reinterpret_cast<LPARAM>(name));
    return std::u16string(name, static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
}

// The timer has no window, so this runs from whatever loop dispatches this thread's WM_TIMER,
// including modal loops and message boxes.
VOID CALLBACK TimerProc(HWND, UINT, UINT_PTR, DWORD) {
    if (g_player != nullptr) {
        g_player->Tick();
    }
}

// A form being hidden (a modeless one closes so) is photographed while it still shows.
LRESULT CALLBACK CallProc(int code, WPARAM wparam, LPARAM lparam) {
    // A sent WM_SHOWWINDOW with wParam FALSE comes before the window is hidden, while it is still
    // visible, so Closing can still capture it.
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lparam);
    if (code == HC_ACTION && g_player != nullptr && call->message == WM_SHOWWINDOW &&
        call->wParam == FALSE) {
        g_player->Closing(call->hwnd);
    }
    return ::CallNextHookEx(nullptr, code, wparam, lparam);
}

// HCBT_DESTROYWND arrives before the window is destroyed, with its handle in wparam; Closing
// ignores windows that are not noted forms.
LRESULT CALLBACK CbtProc(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HCBT_DESTROYWND && g_player != nullptr) {
        g_player->Closing(reinterpret_cast<void*>(wparam));
    }
    return ::CallNextHookEx(nullptr, code, wparam, lparam);
}

}  // namespace

TWindowScript::TWindowScript(std::ostream* out) : out_(out) {}

// Undoes what Start and PressKey set up. g_player is cleared only when it still points here, so
// another player's registration is left alone.
TWindowScript::~TWindowScript() {
    if (timer_ != 0) {
        ::KillTimer(nullptr, timer_);
    }
    if (hook_ != nullptr) {
        ::UnhookWindowsHookEx(static_cast<HHOOK>(hook_));
    }
    if (show_hook_ != nullptr) {
        ::UnhookWindowsHookEx(static_cast<HHOOK>(show_hook_));
    }
    if (saved_keys_) {
        ::SetKeyboardState(saved_keys_->data());
    }
    if (g_player == this) {
        g_player = nullptr;
    }
}

// g_player is set before the timer and hooks exist, so their first callbacks already find the
// player; a zero timer or null hook leaves the destructor nothing to release.
void TWindowScript::Start(bool play) {
    play_ = play;
    g_player = this;
    timer_ = ::SetTimer(nullptr, 0, kTickMilliseconds, &TimerProc);
    hook_ = ::SetWindowsHookExW(WH_CBT, &CbtProc, nullptr, ::GetCurrentThreadId());
    show_hook_ = ::SetWindowsHookExW(WH_CALLWNDPROC, &CallProc, nullptr, ::GetCurrentThreadId());
}

// Answers and files left over are dropped quietly, since they waited for a box that never came.
// Any other line reaches Stop, and the loop ends as soon as stopped_ is set.
void TWindowScript::Finish() {
    while (!stopped_ && !queue_.empty()) {
        const TScriptAction action = queue_.front();
        queue_.pop_front();
        if (action.verb == TScriptVerb::Answer || action.verb == TScriptVerb::File) {
            continue;
        }
        Stop(action.line, "no form is open for " + WordOf(action));
    }
    if (timer_ != 0) {
        ::KillTimer(nullptr, timer_);
        timer_ = 0;
    }
}

// A half-done choose or popup action is dropped too, so the next Tick does not continue it.
void TWindowScript::Stop(int line, const std::string& reason) {
    TScriptPlayer::Stop(line, reason);
    pending_ = TPending::None;
}

// ticking_ makes a Tick reached from a message loop run during another Tick return at once; every
// return path below clears it.
void TWindowScript::Tick() {
    if (ticking_) {
        return;
    }
    ticking_ = true;
    if (saved_keys_) {
        // The modifier keys of the last key are released.
        ::SetKeyboardState(saved_keys_->data());
        saved_keys_.reset();
    }
    // Forms are noted, and photographed on opening, even when only recording with play false.
    NoteForms();
    if (!play_) {
        ticking_ = false;
        return;
    }
    // #32770 is the system dialog class, used by message boxes and common file dialogs alike; each
    // is answered once, remembered by handle in answered_.
    bool box_open = false;
    for (HWND window : ThreadWindows()) {
        if (ClassOf(window) == L"#32770" && ::IsWindowVisible(window)) {
            box_open = true;
            if (std::find(answered_.begin(), answered_.end(), window) == answered_.end()) {
                answered_.push_back(window);
                AnswerBox(window);
            }
        }
    }
    void* top = Topmost();
    // A host word needs no form, so it is checked before the form test below, but it waits for an
    // open box and a half-done action like any other line.
    const bool host_word = !queue_.empty() && !stopped_ && pending_ == TPending::None &&
                           queue_.front().verb == TScriptVerb::HostWord;
    if (!box_open && host_word) {
        const TScriptAction action = queue_.front();
        queue_.pop_front();
        Execute(action);
        ticking_ = false;
        return;
    }
    // The end handler is moved out and cleared before the call, so it runs once even if a Tick is
    // reached inside it.
    if (!box_open && top == nullptr && (queue_.empty() || stopped_) && on_end_) {
        const auto end = std::move(on_end_);
        on_end_ = nullptr;
        end();
    }
    // While a box is open its own loop must take the answer first; with no enabled form there is
    // nothing to act on.
    if (box_open || top == nullptr) {
        ticking_ = false;
        return;
    }
    // A two-step action finishes before the next line starts.
    if (pending_ != TPending::None) {
        ContinuePending();
    } else if (!queue_.empty() && !stopped_) {
        const TScriptAction action = queue_.front();
        queue_.pop_front();
        Execute(action);
    } else if (std::find(closed_.begin(), closed_.end(), top) == closed_.end()) {
        // Nothing more for the form (or the run stopped): the person closes it.
        closed_.push_back(top);
        ::PostMessageW(static_cast<HWND>(top), WM_CLOSE, 0, 0);
    }
    ticking_ = false;
}

// Dead windows are dropped first, so a new window that reuses a handle counts as new. forms_ keeps
// the order in which forms were first seen, and Topmost reads it from the end.
void TWindowScript::NoteForms() {
    forms_.erase(std::remove_if(forms_.begin(), forms_.end(),
                                [](const TSeenForm& seen) {
                                    return !::IsWindow(static_cast<HWND>(seen.window));
                                }),
                 forms_.end());
    for (HWND window : ThreadWindows()) {
        if (ClassOf(window) != kFormClass || !::IsWindowVisible(window)) {
            continue;
        }
        const bool known = std::any_of(forms_.begin(), forms_.end(), [&](const TSeenForm& seen) {
            return seen.window == window;
        });
        if (!known) {
            // The name is asked for once, when the form is first seen, and reused for all its
            // screenshots and by NameOf.
            forms_.push_back({window, QueryFormName(window)});
            Capture({window}, forms_.back().name, "open");
        }
    }
}

// The form seen most recently that is visible and enabled; a form disabled while a modal window
// runs over it is passed over, so the modal one is chosen.
void* TWindowScript::Topmost() const {
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
        HWND window = static_cast<HWND>(it->window);
        if (::IsWindowVisible(window) && ::IsWindowEnabled(window)) {
            return window;
        }
    }
    return nullptr;
}

void TWindowScript::Capture(const std::vector<void*>& windows, const std::u16string& name,
                            const char* when) {
    // Without a folder no file is written and shots_ does not grow.
    if (folder_.empty()) {
        return;
    }
    ++shots_;
    // Built piece by piece: a chain of temporaries trips the cross compiler's overlap check.
    std::string path = folder_;
    // Numbers below 10 get a leading zero: shot 7 gives "/07", shot 12 gives "/12".
    path += shots_ < 10 ? "/0" : "/";
    path += std::to_string(shots_);
    path += '-';
    path += platform::ToUtf8(name);
    path += '-';
    path += when;
    path += ".png";
    // The path is recorded only when the PNG was written; the third shot of form Main on opening,
    // in folder "shots", is "shots/03-Main-open.png".
    if (SaveWindowsPng(windows, platform::FromUtf8(path))) {
        screenshots_.push_back(path);
    }
}

// Empty for a window never noted, or one NoteForms has since dropped.
std::u16string TWindowScript::NameOf(void* form) const {
    const auto seen = std::find_if(forms_.begin(), forms_.end(),
                                   [&](const TSeenForm& f) { return f.window == form; });
    return seen != forms_.end() ? seen->name : std::u16string();
}

// Both hooks call this; a form that is hidden and then destroyed is photographed only at the first
// call, since the flag is set and a hidden window fails the visibility test.
void TWindowScript::Closing(void* window) {
    for (auto& seen : forms_) {
        if (seen.window == window && !seen.photographed_closing &&
            ::IsWindowVisible(static_cast<HWND>(window))) {
            seen.photographed_closing = true;
            Capture({window}, seen.name, "close");
        }
    }
}

// Answers a message box by clicking its button, and a file dialog by writing the path into
// its file name box and clicking its OK (or its Cancel).
void TWindowScript::AnswerBox(void* handle) {
    HWND box = static_cast<HWND>(handle);
    // A dialog with a file name box is treated as a file dialog, and any other as a message box.
    HWND file_name = ::GetDlgItem(box, kFileNameCombo);
    if (file_name == nullptr) {
        file_name = ::GetDlgItem(box, kFileNameEdit);
    }
    int button = IDOK;
    if (file_name != nullptr) {
        std::optional<std::u16string> answer;
        // With no queued file answer the run stops, and answer stays empty, so the dialog is
        // cancelled below rather than left open.
        if (!answers_.File(answer)) {
            Stop(line_, "a file dialog with no answer");
        }
        if (answer) {
            ::SendMessageW(file_name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(answer->c_str()));
        } else {
            button = IDCANCEL;
        }
    } else {
        // The text is recorded and printed before the answer is looked up, so it shows even when
        // the run stops here.
        const std::u16string text = WindowText(::GetDlgItem(box, kMessageTextId));
        messages.push_back(text);
        if (out_ != nullptr) {
            *out_ << "message: " << platform::ToUtf8(text) << "\n" << std::flush;
        }
        // A box with a Yes button is a confirmation; any other box is clicked on OK, whatever the
        // answer.
        const bool confirmation = ::GetDlgItem(box, IDYES) != nullptr;
        const auto answer = answers_.Box(confirmation);
        // Even with no answer the box is still clicked below, on No for a confirmation, so its
        // loop ends.
        if (!answer) {
            Stop(line_, "a confirmation with no answer: " + platform::ToUtf8(text));
        }
        if (confirmation) {
            button = answer == MessageBoxResult::Yes ? IDYES : IDNO;
        }
    }
    HWND target = ::GetDlgItem(box, button);
    PostClick(target, CentreOf(target));
}

bool TWindowScript::Target(const TScriptAction& action, void*& handle, TScriptPoint& point) {
    HWND control = QueryControl(static_cast<HWND>(Topmost()), action.control);
    if (control == nullptr) {
        Stop(action.line, "the form has no control " + platform::ToUtf8(action.control));
        return false;
    }
    const POINT centre = CentreOf(control);
    point = {centre.x, centre.y};
    // A negative col means the action names no cell, and the control's centre is used.
    if (action.col >= 0) {
        // The grid scrolls the cell into sight and tells where it is shown.
        const LRESULT answer =
            ClassOf(control) == kGridClass
                ? ::SendMessageW(control, GridCellMessage(), static_cast<WPARAM>(action.col),
                                 static_cast<LPARAM>(action.row))
                : -1;
        // Controls that are not grids also give -1, so naming a cell on any other control stops
        // the run.
        if (answer == -1) {
            Stop(action.line, "no cell " + std::to_string(action.col) + " " +
                                  std::to_string(action.row) + " in " +
                                  platform::ToUtf8(action.control));
            return false;
        }
        // The answer holds the cell's client x in its low word and y in its high word; the casts
        // to short keep negatives, so a low word of 0xFFF6 gives x = -10.
        point = {static_cast<short>(LOWORD(answer)), static_cast<short>(HIWORD(answer))};
    }
    handle = control;
    return true;
}

// Prints the topmost form's name and caption.
void TWindowScript::PlayShow(const TScriptAction& /*action*/) {
    HWND form = static_cast<HWND>(Topmost());
    if (out_ != nullptr) {
        *out_ << "form " << platform::ToUtf8(QueryFormName(form)) << " \""
              << platform::ToUtf8(WindowText(form)) << "\"\n";
    }
}

// Posted, so the form handles its close after this tick, as it would from the close box.
void TWindowScript::PlayClose(const TScriptAction& /*action*/) {
    ::PostMessageW(static_cast<HWND>(Topmost()), WM_CLOSE, 0, 0);
}

// Focus is read once. Each UTF-16 unit is its own WM_CHAR with repeat count 1, so a character
// outside the basic plane goes as two surrogates.
void TWindowScript::PlayType(const TScriptAction& action) {
    HWND focus = ::GetFocus();
    for (const char16_t unit : action.text) {
        ::PostMessageW(focus != nullptr ? focus : static_cast<HWND>(Topmost()), WM_CHAR, unit, 1);
    }
}

// The key goes to the focused window when there is one, and otherwise to the topmost form.
void TWindowScript::PlayKey(const TScriptAction& action) {
    PressKey(::GetFocus() != nullptr ? ::GetFocus() : Topmost(), action);
}

// Walks the caption path down the form's menu bar: each caption but the last opens its item's
// submenu, and the last item's id is posted as WM_COMMAND. An empty path or a missing caption
// stops the run.
void TWindowScript::PlayCommand(const TScriptAction& action) {
    HWND form = static_cast<HWND>(Topmost());
    HMENU menu = ::GetMenu(form);
    const auto captions = CaptionPath(action.text);
    for (std::size_t i = 0; menu != nullptr && i < captions.size(); ++i) {
        const int position = FindMenuItem(menu, captions[i]);
        if (position < 0) {
            break;
        }
        if (i + 1 == captions.size()) {
            const UINT id = ::GetMenuItemID(menu, position);
            ::PostMessageW(form, WM_COMMAND, MAKEWPARAM(id, 0), 0);
            return;
        }
        // For an item with no submenu this gives null, which ends the loop and stops the run.
        menu = ::GetSubMenu(menu, position);
    }
    Stop(action.line, "the form has no menu command " + platform::ToUtf8(action.text));
}

void TWindowScript::PlayClick(const TScriptAction& action) {
    void* control = nullptr;
    TScriptPoint point;
    if (Target(action, control, point)) {
        PostClick(static_cast<HWND>(control), {point.x, point.y});
    }
}

// A move with no button held, over the target point, as hovering makes it.
void TWindowScript::PlayMove(const TScriptAction& action) {
    void* control = nullptr;
    TScriptPoint point;
    if (Target(action, control, point)) {
        ::PostMessageW(static_cast<HWND>(control), WM_MOUSEMOVE, 0, PointParam({point.x, point.y}));
    }
}

void TWindowScript::PlayChoose(const TScriptAction& action) {
    void* handle = nullptr;
    TScriptPoint at;
    if (!Target(action, handle, at)) {
        return;
    }
    HWND control = static_cast<HWND>(handle);
    POINT point{at.x, at.y};
    if (ClassOf(control) == kGridClass) {
        // A grid's list is its open drop-down editor's.
        control = VisibleChild(control, WC_COMBOBOXW);
        if (control == nullptr) {
            Stop(action.line, "no drop-down is open in " + platform::ToUtf8(action.control));
            return;
        }
    }
    // Items are matched by exact text; the class test in the loop means a target that is not a
    // combo box finds no index and stops the run.
    const auto count = ::SendMessageW(control, CB_GETCOUNT, 0, 0);
    std::int32_t index = -1;
    for (LRESULT i = 0; ClassOf(control) == WC_COMBOBOXW && i < count && index < 0; ++i) {
        const auto length = ::SendMessageW(control, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        // One more unit for the terminating null that CB_GETLBTEXT writes, trimmed off after; a
        // CB_ERR length of -1 counts as 0.
        std::u16string item(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, u'\0');
        ::SendMessageW(control, CB_GETLBTEXT, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(item.data()));
        item.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
        if (item == action.text) {
            index = static_cast<std::int32_t>(i);
        }
    }
    if (index < 0) {
        Stop(action.line, "no item " + platform::ToUtf8(action.text) + " in " +
                              platform::ToUtf8(action.control));
        return;
    }
    // The list opens under a click on the box (an editable one's button); the item is
    // clicked in it on the next step.
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    // hwndItem is set only for an editable combo, whose edit would take the click, so the click
    // goes to its button's centre instead: rcButton 100..116 by 2..20 gives (108, 11).
    if (::GetComboBoxInfo(control, &info) && info.hwndItem != nullptr) {
        point = {(info.rcButton.left + info.rcButton.right) / 2,
                 (info.rcButton.top + info.rcButton.bottom) / 2};
    }
    PostClick(control, point);
    // The list opens only when the posted click is handled after this tick; ContinuePending picks
    // the item on the next one.
    pending_ = TPending::ChooseItem;
    pending_action_ = action;
    pending_window_ = control;
    pending_index_ = index;
}

void TWindowScript::PlayPopup(const TScriptAction& action) {
    void* control = nullptr;
    TScriptPoint point;
    if (!Target(action, control, point)) {
        return;
    }
    const LPARAM where = PointParam({point.x, point.y});
    ::PostMessageW(static_cast<HWND>(control), WM_RBUTTONDOWN, MK_RBUTTON, where);
    ::PostMessageW(static_cast<HWND>(control), WM_RBUTTONUP, 0, where);
    // The menu opens when the posted right click is handled; its item is chosen on the next tick.
    pending_ = TPending::PopupItem;
    pending_action_ = action;
    pending_window_ = control;
}

// The wheel turned over the control, or its scroll bar's arrows, page areas or thumb used.
void TWindowScript::PlayScroll(const TScriptAction& action) {
    void* handle = nullptr;
    TScriptPoint point;
    if (!Target(action, handle, point)) {
        return;
    }
    HWND control = static_cast<HWND>(handle);
    if (action.scroll_by == TScrollBy::Wheel) {
        // The wheel's message tells the pointer's place on the screen; a notch down is a
        // negative turn, and one message carries as many notches as its 16 bits hold.
        POINT screen{point.x, point.y};
        ::ClientToScreen(control, &screen);
        // 32767 / 120 gives 273 notches per message, so an amount of 600 goes as 273, 273 and 54.
        // The sign is flipped, so a positive amount turns the wheel down.
        constexpr std::int32_t kMostNotches = SHRT_MAX / WHEEL_DELTA;
        for (std::int32_t left = action.amount; left != 0;) {
            const std::int32_t notches = std::clamp(left, -kMostNotches, kMostNotches);
            left -= notches;
            ::PostMessageW(control, WM_MOUSEWHEEL,
                           MAKEWPARAM(0, static_cast<WORD>(-notches * WHEEL_DELTA)),
                           PointParam(screen));
        }
        return;
    }
    const UINT message = action.horizontal ? WM_HSCROLL : WM_VSCROLL;
    if (action.scroll_by == TScrollBy::Position) {
        ::PostMessageW(control, message,
                       MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(action.amount)), 0);
        return;
    }
    const bool page = action.scroll_by == TScrollBy::Page;
    // SB_LINERIGHT and SB_PAGERIGHT are SB_LINEDOWN and SB_PAGEDOWN by another name.
    const auto code = static_cast<WORD>(action.amount < 0 ? (page ? SB_PAGEUP : SB_LINEUP)
                                                          : (page ? SB_PAGEDOWN : SB_LINEDOWN));
    // One line or page message per unit of amount, its direction from the sign: -3 by line sends
    // SB_LINEUP three times, and 0 sends nothing.
    for (std::int32_t i = 0; i < std::abs(action.amount); ++i) {
        ::PostMessageW(control, message, MAKEWPARAM(code, 0), 0);
    }
}

// The left button pressed at the start, the mouse moved with it held, let go at the end.
void TWindowScript::PlayDrag(const TScriptAction& action) {
    void* handle = nullptr;
    TScriptPoint centre;
    if (!Target(action, handle, centre)) {
        return;
    }
    HWND control = static_cast<HWND>(handle);
    // from and to are taken as client coordinates of the control as given; Target's point is not
    // used, but its check that the control (and any cell) exists is.
    const LPARAM from = PointParam({action.from.x, action.from.y});
    const LPARAM to = PointParam({action.to.x, action.to.y});
    // Over the start first, as the mouse comes there, and the cursor asked for its shape.
    ::PostMessageW(control, WM_MOUSEMOVE, 0, from);
    ::PostMessageW(control, WM_SETCURSOR, reinterpret_cast<WPARAM>(control),
                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    ::PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, from);
    ::PostMessageW(control, WM_MOUSEMOVE, MK_LBUTTON, to);
    ::PostMessageW(control, WM_LBUTTONUP, 0, to);
}

void TWindowScript::ContinuePending() {
    // pending_ is cleared first, so whatever happens here, the next tick does not return to this
    // action.
    const TPending pending = pending_;
    pending_ = TPending::None;
    HWND control = static_cast<HWND>(pending_window_);
    const TScriptAction& action = pending_action_;
    if (pending == TPending::ChooseItem) {
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        // The list must be dropped down and have a list window; otherwise the earlier click did
        // not open it.
        if (::SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0) == 0 ||
            !::GetComboBoxInfo(control, &info) || info.hwndList == nullptr) {
            Stop(action.line, "the list of " + platform::ToUtf8(action.control) + " did not open");
            return;
        }
        // The form with its open list, as a person sees them.
        if (void* form = Topmost()) {
            Capture({form, info.hwndList}, NameOf(form), "dropdown");
        }
        // Scrolled into sight as a person would, then clicked.
        ::SendMessageW(info.hwndList, LB_SETTOPINDEX, static_cast<WPARAM>(pending_index_), 0);
        RECT item{};
        ::SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(pending_index_),
                       reinterpret_cast<LPARAM>(&item));
        PostClick(info.hwndList, {(item.left + item.right) / 2, (item.top + item.bottom) / 2});
        return;
    }
    // A context menu is open: its item is chosen with the keys, as its loop reads them.
    HWND menu_window = nullptr;
    // #32768 is the system menu class; the last visible one in the list is taken.
    for (HWND window : ThreadWindows()) {
        if (ClassOf(window) == L"#32768" && ::IsWindowVisible(window)) {
            menu_window = window;
        }
    }
    HMENU menu = menu_window != nullptr
                     ? reinterpret_cast<HMENU>(::SendMessageW(menu_window, MN_GETHMENU, 0, 0))
                     : nullptr;
    const int position = menu != nullptr ? FindMenuItem(menu, action.text) : -1;
    if (position < 0) {
        // An open menu is dismissed with Escape before the run stops, so its loop ends.
        if (menu_window != nullptr) {
            ::PostMessageW(menu_window, WM_KEYDOWN, VK_ESCAPE, 0);
        }
        Stop(action.line, "no context menu item " + platform::ToUtf8(action.text) + " on " +
                              platform::ToUtf8(action.control));
        return;
    }
    // The form with its open menu, as a person sees them.
    if (void* form = Topmost()) {
        Capture({form, menu_window}, NameOf(form), "popup");
    }
    // One Down per non-separator item from the top through the found one: with a separator at
    // position 1, an item at 3 takes three Downs (items 0, 2, 3), and Return then chooses it.
    for (int i = 0; i <= position; ++i) {
        if ((::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) == 0) {
            ::PostMessageW(menu_window, WM_KEYDOWN, VK_DOWN, 0);
        }
    }
    ::PostMessageW(menu_window, WM_KEYDOWN, VK_RETURN, 0);
}

// The key with its modifiers held down while it is handled; they are let go on the next step.
void TWindowScript::PressKey(void* target_handle, const TScriptAction& action) {
    HWND target = static_cast<HWND>(target_handle);
    const TShortCut* shortcut = &action.key;
    if (shortcut->Empty()) {
        Stop(action.line, "not a key: " + platform::ToUtf8(action.text));
        return;
    }
    // The whole keyboard state is saved, so the next Tick puts the modifiers back as they were.
    std::vector<unsigned char> keys(256);
    ::GetKeyboardState(keys.data());
    saved_keys_ = keys;
    const struct {
        TShiftState flag;
        int keys[3];
    } modifiers[] = {{TShiftState::Shift, {VK_SHIFT, VK_LSHIFT, 0}},
                     {TShiftState::Ctrl, {VK_CONTROL, VK_LCONTROL, 0}},
                     {TShiftState::Alt, {VK_MENU, VK_LMENU, 0}}};
    // Both the generic and the left-hand key of each modifier are set down (0x80) or up, so reads
    // of either agree with the shortcut.
    for (const auto& modifier : modifiers) {
        for (const int key : modifier.keys) {
            if (key != 0) {
                keys[static_cast<std::size_t>(key)] =
                    Has(shortcut->shift, modifier.flag) ? 0x80 : 0x00;
            }
        }
    }
    ::SetKeyboardState(keys.data());
    // The changed state stays until the next Tick, so the handler of the posted key sees the
    // modifiers held when it reads the key state.
    const auto key = static_cast<WPARAM>(shortcut->key);
    const UINT scan = ::MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    const bool alt = Has(shortcut->shift, TShiftState::Alt);
    // The lParam is the one the keyboard makes: repeat count 1 in the low word, the scan code from
    // bit 16, and bit 29 when Alt is held, which also makes these system key messages.
    const auto down = static_cast<LPARAM>(1u | (scan << 16) | (alt ? 1u << 29 : 0u));
    // The up message adds bit 30 (the key was down) and bit 31 (it is being released).
    const auto up = static_cast<LPARAM>(static_cast<std::uint32_t>(down) | 0xC0000000u);
    ::PostMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, down);
    ::PostMessageW(target, alt ? WM_SYSKEYUP : WM_KEYUP, key, up);
}

}  // namespace lithonote::ui::win32
