// What a person does to a form, as data: keys with modifiers, typed text, the mouse on a control
// or a grid cell, a menu item chosen, an item picked from a list, the close box. Every road into
// a form (tests, scripts, native windows) builds these and hands them to TForm::Perform.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lithonote::ui {

class TControl;
class TMenuItem;

// Key codes are the Windows virtual-key codes, so a native window passes its own through.
enum class TKey : std::uint16_t {
    None = 0,
    Backspace = 0x08,
    Tab = 0x09,
    Enter = 0x0D,
    Escape = 0x1B,
    Space = 0x20,
    PageUp = 0x21,
    PageDown = 0x22,
    End = 0x23,
    Home = 0x24,
    Left = 0x25,
    Up = 0x26,
    Right = 0x27,
    Down = 0x28,
    Insert = 0x2D,
    Delete = 0x2E,
    A = 0x41,  // letters follow in order up to Z = 0x5A
    Z = 0x5A,
    F1 = 0x70,
    F2 = 0x71,
    F12 = 0x7B,
};

// The letter key of 'A'..'Z' (either case); None for anything else.
constexpr TKey LetterKey(char16_t letter) {
    if (letter >= u'a' && letter <= u'z') {
        letter = static_cast<char16_t>(letter - u'a' + u'A');
    }
    return letter >= u'A' && letter <= u'Z' ? static_cast<TKey>(letter) : TKey::None;
}

enum class TShiftState : std::uint8_t { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };

constexpr TShiftState operator|(TShiftState a, TShiftState b) {
    return static_cast<TShiftState>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool Has(TShiftState state, TShiftState flag) {
    return (static_cast<std::uint8_t>(state) & static_cast<std::uint8_t>(flag)) != 0;
}

enum class TMouseButton : std::uint8_t { Left, Right, Middle };

// How a scroll input moves a control's view: by wheel notches (the control decides how many
// lines a notch is), by lines, by pages, or to a position of the scroll bar.
enum class TScrollBy : std::uint8_t { Wheel, Line, Page, Position };

// The edit commands controls understand, from menus, shortcuts or the platform.
enum class TEditCommand : std::uint8_t { Cut, Copy, Paste, Delete, SelectAll };

// A key with its modifiers, as menus show it ("Ctrl+Z").
struct TShortCut {
    TKey key = TKey::None;
    TShiftState shift = TShiftState::None;

    bool Empty() const { return key == TKey::None; }
    friend bool operator==(const TShortCut&, const TShortCut&) = default;
};

// "Ctrl+Shift+Z", "Enter", "F2"; empty for no shortcut.
std::u16string ShortCutText(TShortCut shortcut);
// The shortcut a text of that form names; nothing for text that names no key.
std::optional<TShortCut> ParseShortCut(std::u16string_view text);

enum class TInputKind : std::uint8_t {
    KeyDown,      // key, shift
    Text,         // text: characters or a composition from the input method
    MouseDown,    // control, button, shift, x/y or col/row
    MouseMove,    // control, x/y or col/row
    MouseUp,      // control, button, shift, x/y or col/row
    Choose,       // control, index: an item picked from a list
    ContextMenu,  // control, x/y or col/row: a right click asking for the control's popup menu
    MenuItem,     // item: chosen from the main menu or a popup menu
    CloseBox,     // the form's close box
    Scroll,       // control, scroll_by, horizontal, index: notches, lines or pages (negative: up or
                  // left), or the position
};

struct TInputEvent {
    TInputKind kind = TInputKind::KeyDown;
    TControl* control = nullptr;
    TKey key = TKey::None;
    TShiftState shift = TShiftState::None;
    TMouseButton button = TMouseButton::Left;
    std::u16string text{};
    // A point in the control's client area, or for grids a cell (col and row as the grid
    // counts them, fixed ones included); col -1 when the point is given.
    std::int32_t x = 0, y = 0;
    std::int32_t col = -1, row = -1;
    std::int32_t index = -1;
    TScrollBy scroll_by = TScrollBy::Wheel;
    bool horizontal = false;
    TMenuItem* item = nullptr;
};

}  // namespace lithonote::ui
