// A script's lines read once into typed actions, for every player: the verb a line starts with
// and what that verb carries. The words of the format are described with TScriptSession.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/message_box.h"
#include "ui/model/input.h"

namespace lithonote::ui {

enum class TScriptVerb : std::uint8_t {
    HostWord,  // one of the host's own words: word, and the rest of the line in text
    Click,     // control, the cell if given
    Move,      // control, cell
    Type,      // text
    Key,       // key (text as written)
    Choose,    // control, the item in text
    Command,   // the caption path in text
    Popup,     // control, the cell if given, the caption path in text
    Close,
    Answer,  // answer
    File,    // the path in text, or cancel
    Show,
    Scroll,  // control, scroll_by, horizontal, amount
    Drag,    // control, from and to
};

// A point in a control's client area, in pixels.
struct TScriptPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const TScriptPoint&, const TScriptPoint&) = default;
};

// One line of a script, parsed.
struct TScriptAction {
    TScriptVerb verb = TScriptVerb::Show;
    // The host's word of a HostWord line.
    std::string word{};
    std::u16string control{};
    // Typed text, an item, a caption path, a file path, a key as written, or the rest of a
    // host's line.
    std::u16string text{};
    std::int32_t col = -1;
    std::int32_t row = -1;
    TShortCut key{};
    platform::MessageBoxResult answer = platform::MessageBoxResult::Ok;
    bool cancel = false;  // "file cancel"
    TScrollBy scroll_by = TScrollBy::Wheel;
    bool horizontal = false;
    // Notches, lines or pages (negative: up or left), or the position scrolled to.
    std::int32_t amount = 0;
    TScriptPoint from{};
    TScriptPoint to{};
    int line = 0;
};

// The word a verb is written as ("click"); a host's word as its line gives it.
std::string WordOf(const TScriptAction& action);

// The captions of a "command" or "popup" line's path, split at "/".
std::vector<std::u16string> CaptionPath(const std::u16string& path);

// Whether the script is text a player reads: UTF-8, a byte-order mark skipped, no NUL. False
// with "line N: why" in failure for the first line that is not.
bool CheckScriptText(std::string_view script, std::string& failure);

// The actions of a script; false with "line N: why" in failure for a line not understood.
// Lines starting with one of the host's words take the rest of the line as their text.
bool ParseScript(std::string_view script, const std::vector<std::string>& host_words,
                 std::vector<TScriptAction>& actions, std::string& failure);

}  // namespace lithonote::ui
