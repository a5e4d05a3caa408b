/*
 * Converts shortcuts to and from menu text such as "Ctrl+Z". ShortCutText writes the modifiers in
 * the Shift, Ctrl, Alt order of kModifiers, then the key name from KeyName. ParseShortCut strips
 * modifier prefixes in any order and hands the rest to KeyOfName. Both key functions work out
 * digits, letters and F1..F12 from the key code and look every other key up in kKeyNames.
 */
#include "ui/model/input.h"

#include <array>
#include <utility>

namespace lithonote::ui {
namespace {

struct TKeyName {
    TKey key;
    std::u16string_view name;
};

// Names as menus show them; the second spellings are only read.
constexpr std::array<TKeyName, 18> kKeyNames{{
    {TKey::Backspace, u"Backspace"},
    {TKey::Tab, u"Tab"},
    {TKey::Enter, u"Enter"},
    {TKey::Escape, u"Escape"},
    {TKey::Space, u"Space"},
    {TKey::PageUp, u"PageUp"},
    {TKey::PageDown, u"PageDown"},
    {TKey::End, u"End"},
    {TKey::Home, u"Home"},
    {TKey::Left, u"Left"},
    {TKey::Up, u"Up"},
    {TKey::Right, u"Right"},
    {TKey::Down, u"Down"},
    {TKey::Insert, u"Ins"},
    {TKey::Delete, u"Del"},
    {TKey::Escape, u"Esc"},
    {TKey::Delete, u"Delete"},
    {TKey::Insert, u"Insert"},
}};

// Each name carries its '+', so removing a matched prefix also removes the separator. The array
// order is the order ShortCutText writes the modifiers in.
constexpr std::array<std::pair<TShiftState, std::u16string_view>, 3> kModifiers{{
    {TShiftState::Shift, u"Shift+"},
    {TShiftState::Ctrl, u"Ctrl+"},
    {TShiftState::Alt, u"Alt+"},
}};

std::u16string KeyName(TKey key) {
    const auto code = static_cast<std::uint16_t>(key);
    // Digit and letter codes equal the code units of their characters, so the character itself is
    // the name.
    if ((code >= 0x30 && code <= 0x39) || (code >= 0x41 && code <= 0x5A)) {
        return std::u16string(1, static_cast<char16_t>(code));
    }
    if (code >= static_cast<std::uint16_t>(TKey::F1) &&
        code <= static_cast<std::uint16_t>(TKey::F12)) {
        // F11 is 0x7A, so number = 0x7A - 0x70 + 1 = 11. A '1' is pushed for numbers from 10, then
        // '0' + 11 % 10, giving "F11".
        const int number = code - static_cast<std::uint16_t>(TKey::F1) + 1;
        std::u16string name = u"F";
        if (number >= 10) {
            name.push_back(u'1');
        }
        name.push_back(static_cast<char16_t>(u'0' + number % 10));
        return name;
    }
    // The first matching entry wins, so Insert, Delete and Escape are written as "Ins", "Del" and
    // "Escape". A key in no entry gets an empty name.
    for (const auto& entry : kKeyNames) {
        if (entry.key == key) {
            return std::u16string(entry.name);
        }
    }
    return {};
}

std::optional<TKey> KeyOfName(std::u16string_view name) {
    if (name.size() == 1) {
        const char16_t c = name[0];
        if (c >= u'0' && c <= u'9') {
            return static_cast<TKey>(c);
        }
        if (const TKey letter = LetterKey(c); letter != TKey::None) {
            return letter;
        }
    }
    // "F" followed by one or two digits: "F5", "F05" and "F12" read as F-keys, while "F0", "F13"
    // and "Fx" read as nothing. A lone "F" was already returned as the letter above.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == u'F') {
        int number = 0;
        for (const char16_t c : name.substr(1)) {
            if (c < u'0' || c > u'9') {
                return std::nullopt;
            }
            number = number * 10 + (c - u'0');
        }
        if (number >= 1 && number <= 12) {
            return static_cast<TKey>(static_cast<std::uint16_t>(TKey::F1) + number - 1);
        }
        return std::nullopt;
    }
    for (const auto& entry : kKeyNames) {
        if (entry.name == name) {
            return entry.key;
        }
    }
    return std::nullopt;
}

}  // namespace

std::u16string ShortCutText(TShortCut shortcut) {
    if (shortcut.Empty()) {
        return {};
    }
    std::u16string text;
    for (const auto& [flag, name] : kModifiers) {
        if (Has(shortcut.shift, flag)) {
            text += name;
        }
    }
    return text + KeyName(shortcut.key);
}

std::optional<TShortCut> ParseShortCut(std::u16string_view text) {
    TShortCut shortcut;
    for (bool found = true; found;) {
        found = false;
        for (const auto& [flag, name] : kModifiers) {
            // The size test keeps at least one character after a modifier, so "Ctrl+" alone is not
            // stripped and then fails as a key name. The outer loop repeats until a pass strips
            // nothing, so "Ctrl+Shift+Z" loses Ctrl, then Shift, and leaves "Z".
            if (text.size() > name.size() && text.substr(0, name.size()) == name) {
                shortcut.shift = shortcut.shift | flag;
                text.remove_prefix(name.size());
                found = true;
            }
        }
    }
    const auto key = KeyOfName(text);
    if (!key) {
        return std::nullopt;
    }
    shortcut.key = *key;
    return shortcut;
}

}  // namespace lithonote::ui
