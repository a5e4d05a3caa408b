/*
 * Turns a script's text into a list of actions, one per line that is neither blank nor a comment
 * starting with '#'. ParseScript drops a leading UTF-8 byte order mark and has CheckScriptText
 * check every line first. It then splits the lines, strips a trailing carriage return and leading
 * blanks, and hands each line to ParseLine. ParseLine takes the first word as a host word or a
 * verb from kVerbs, and that verb's reader consumes the rest of the line into one TScriptAction,
 * word by word through TakeWord. Parsing stops at the first failing line with "line N: reason";
 * WordOf turns an action back into the word that named it, for those messages.
 */
#include "ui/script/script_action.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "platform/utf8.h"
#include "util/text/string_to_int.h"

namespace lithonote::ui {
namespace {

using platform::MessageBoxResult;

// The first blank-separated word of the text, removed from it.
std::string TakeWord(std::string& text) {
    // Only spaces separate words, so a tab stays inside a word. Example: " click  grid" gives
    // "click" and leaves " grid", because just the one space after the word is dropped.
    const auto start = text.find_first_not_of(' ');
    if (start == std::string::npos) {
        text.clear();
        return {};
    }
    const auto end = text.find(' ', start);
    // With no space after the word, npos as the length takes the word to the end of the text.
    std::string word = text.substr(start, end == std::string::npos ? end : end - start);
    text = end == std::string::npos ? std::string() : text.substr(end + 1);
    return word;
}

bool ParseNumber(const std::string& text, std::int32_t& number) {
    // TryStrToInt decides what counts as a number; on failure the target keeps its earlier value.
    const auto value = TryStrToInt(platform::FromUtf8(text));
    if (value) {
        number = *value;
    }
    return value.has_value();
}

// A cell's column or row: digits alone, no sign.
bool ParseIndex(const std::string& text, std::int32_t& number) {
    // A leading sign or blank is rejected here before TryStrToInt is asked, so "-1" or "+2" is
    // never a cell index.
    return !text.empty() && text[0] >= '0' && text[0] <= '9' && ParseNumber(text, number);
}

// The entry of a word table (entries with a `name`) that the word names, or null.
template <typename Table>
const typename Table::value_type* Named(const Table& table, std::string_view word) {
    // A linear search in which the first entry with an equal name wins. The comparison is
    // case-sensitive, and an empty word matches no entry.
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const auto& entry) { return entry.name == word; });
    return found != table.end() ? &*found : nullptr;
}

bool Blank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

// "COL ROW " at the start of the text, taken when both are numbers and something follows
// (or, with nothing to follow, when rest_optional).
bool TakeCell(std::string& text, std::int32_t& col, std::int32_t& row, bool rest_optional) {
    // Works on a copy so that the text stays as it was when no cell is taken; col and row then
    // become -1. Example: "3 4 Delete" gives col 3, row 4 and leaves "Delete"; "3 4" with
    // rest_optional false fails and stays "3 4".
    std::string copy = text;
    const std::string a = TakeWord(copy);
    const std::string b = TakeWord(copy);
    if (!ParseIndex(a, col) || !ParseIndex(b, row) || (!rest_optional && copy.empty())) {
        col = row = -1;
        return false;
    }
    text = copy;
    return true;
}

// Each verb's reader gets the line after its word and answers why it is not understood, or
// nothing.
using TReader = std::string (*)(std::string& rest, TScriptAction& action);

std::string ReadNothing(std::string& rest, TScriptAction& action) {
    // Only spaces count as blank, so a stray tab after "close" or "show" fails the line.
    return Blank(rest) ? "" : WordOf(action) + " takes nothing";
}

std::string ReadText(std::string& rest, TScriptAction& action) {
    // Takes the whole rest, inner and trailing blanks included, and never fails: a bare "type"
    // gives an empty text.
    action.text = platform::FromUtf8(rest);
    return {};
}

std::string ReadKey(std::string& rest, TScriptAction& action) {
    // Exactly one word, which ParseShortCut must accept; a second word fails the line.
    action.text = platform::FromUtf8(TakeWord(rest));
    const auto shortcut = ParseShortCut(action.text);
    if (!shortcut || !TakeWord(rest).empty()) {
        return "not a key: " + platform::ToUtf8(action.text);
    }
    action.key = *shortcut;
    return {};
}

std::string ReadAnswer(std::string& rest, TScriptAction& action) {
    struct TAnswer {
        std::string_view name;
        MessageBoxResult answer;
    };
    static constexpr std::array<TAnswer, 4> kAnswers{{
        {"yes", MessageBoxResult::Yes},
        {"no", MessageBoxResult::No},
        {"ok", MessageBoxResult::Ok},
        {"cancel", MessageBoxResult::Cancel},
    }};
    const TAnswer* found = Named(kAnswers, TakeWord(rest));
    if (found == nullptr) {
        return "answer yes, no, ok or cancel";
    }
    action.answer = found->answer;
    return {};
}

std::string ReadFile(std::string& rest, TScriptAction& action) {
    // rest is the line after the verb and its one separating space. The exact text "cancel" is
    // read as cancelling rather than as a path; any other text, spaces kept, is the path.
    if (rest.empty()) {
        return "file needs a path or cancel";
    }
    action.cancel = rest == "cancel";
    if (!action.cancel) {
        action.text = platform::FromUtf8(rest);
    }
    return {};
}

std::string ReadCommand(std::string& rest, TScriptAction& action) {
    if (rest.empty()) {
        return "command needs a caption path";
    }
    return ReadText(rest, action);
}

// The control a line names next; false when it names none.
bool TakeControl(std::string& rest, TScriptAction& action) {
    // An empty word means the line ended before naming a control.
    action.control = platform::FromUtf8(TakeWord(rest));
    return !action.control.empty();
}

// click CONTROL [COL ROW], move CONTROL COL ROW
std::string ReadPointing(std::string& rest, TScriptAction& action) {
    const std::string word = WordOf(action);
    if (!TakeControl(rest, action)) {
        return word + " needs a control";
    }
    // With rest_optional true, "click grid 2 3" takes the cell and leaves rest empty. A rest of
    // only spaces fails here, because its first word is empty.
    if (!rest.empty() && !TakeCell(rest, action.col, action.row, true)) {
        return word + ": the cell is two numbers, COL ROW";
    }
    if (!TakeWord(rest).empty()) {
        return word + ": too much on the line";
    }
    // click may leave the cell out, but move names one.
    if (action.verb == TScriptVerb::Move && action.col < 0) {
        return "move needs a cell, COL ROW";
    }
    return {};
}

// choose CONTROL ITEM, popup CONTROL [COL ROW] CAPTION
std::string ReadControlAndText(std::string& rest, TScriptAction& action) {
    const std::string word = WordOf(action);
    if (!TakeControl(rest, action)) {
        return word + " needs a control";
    }
    if (action.verb == TScriptVerb::Popup) {
        // The cell is taken only when two indices are followed by more text, and a failure is not
        // an error. So "popup grid 2 3" has col and row -1 and the caption "2 3".
        TakeCell(rest, action.col, action.row, false);
    }
    if (rest.empty()) {
        return word + " needs " + (action.verb == TScriptVerb::Choose ? "an item" : "a caption");
    }
    return ReadText(rest, action);
}

constexpr std::int32_t kMaxScrollPosition = 65535;
constexpr std::int32_t kMaxScrollCount = 1000;

// scroll CONTROL UNIT N
std::string ReadScroll(std::string& rest, TScriptAction& action) {
    struct TUnit {
        std::string_view name;
        TScrollBy by;
        bool horizontal;
    };
    static constexpr std::array<TUnit, 7> kUnits{{
        {"wheel", TScrollBy::Wheel, false},
        {"line", TScrollBy::Line, false},
        {"page", TScrollBy::Page, false},
        {"to", TScrollBy::Position, false},
        {"hline", TScrollBy::Line, true},
        {"hpage", TScrollBy::Page, true},
        {"hto", TScrollBy::Position, true},
    }};
    if (!TakeControl(rest, action)) {
        return "scroll needs a control";
    }
    const std::string unit = TakeWord(rest);
    const TUnit* found = Named(kUnits, unit);
    if (found == nullptr) {
        return "scroll: the unit is wheel, line, page, to, hline, hpage or hto";
    }
    action.scroll_by = found->by;
    action.horizontal = found->horizontal;
    const std::string number = TakeWord(rest);
    // Unlike cell indices, ParseNumber accepts a sign here, so negative line, page and wheel
    // counts pass.
    if (!ParseNumber(number, action.amount)) {
        return "scroll " + unit + " needs a whole number";
    }
    // Within what the real windows' messages carry: a position in 16 bits, and a count of
    // messages a thread's queue takes at once.
    if (action.scroll_by == TScrollBy::Position &&
        (action.amount < 0 || action.amount > kMaxScrollPosition)) {
        return "scroll " + unit + ": the position is from 0 to 65535";
    }
    if (action.scroll_by != TScrollBy::Position &&
        (action.amount < -kMaxScrollCount || action.amount > kMaxScrollCount)) {
        return "scroll " + unit + ": the count is from -1000 to 1000";
    }
    if (!TakeWord(rest).empty()) {
        return "scroll: too much on the line";
    }
    return {};
}

// drag CONTROL X Y X2 Y2
std::string ReadDrag(std::string& rest, TScriptAction& action) {
    if (!TakeControl(rest, action)) {
        return "drag needs a control";
    }
    // The four numbers are read in order into from then to; they may be signed, and the first one
    // that fails stops the line.
    for (std::int32_t* number : {&action.from.x, &action.from.y, &action.to.x, &action.to.y}) {
        if (!ParseNumber(TakeWord(rest), *number)) {
            return "drag needs four numbers, X Y X2 Y2";
        }
    }
    if (!TakeWord(rest).empty()) {
        return "drag: too much on the line";
    }
    return {};
}

struct TVerbEntry {
    std::string_view name;
    TScriptVerb verb;
    TReader read;
};

// The one table serves both the parser, by name, and WordOf, by verb; each name and each verb
// appear once.
constexpr std::array<TVerbEntry, 13> kVerbs{{
    {"click", TScriptVerb::Click, &ReadPointing},
    {"move", TScriptVerb::Move, &ReadPointing},
    {"type", TScriptVerb::Type, &ReadText},
    {"key", TScriptVerb::Key, &ReadKey},
    {"choose", TScriptVerb::Choose, &ReadControlAndText},
    {"command", TScriptVerb::Command, &ReadCommand},
    {"popup", TScriptVerb::Popup, &ReadControlAndText},
    {"close", TScriptVerb::Close, &ReadNothing},
    {"answer", TScriptVerb::Answer, &ReadAnswer},
    {"file", TScriptVerb::File, &ReadFile},
    {"show", TScriptVerb::Show, &ReadNothing},
    {"scroll", TScriptVerb::Scroll, &ReadScroll},
    {"drag", TScriptVerb::Drag, &ReadDrag},
}};

// Empty when the line parses; otherwise why not.
std::string ParseLine(const std::string& line, int number,
                      const std::vector<std::string>& host_words, TScriptAction& action) {
    std::string rest = line;
    const std::string word = TakeWord(rest);
    action.line = number;
    // Host words are checked before the verbs, so a host word spelled like a verb takes its lines.
    if (std::find(host_words.begin(), host_words.end(), word) != host_words.end()) {
        action.verb = TScriptVerb::HostWord;
        action.word = word;
        return ReadText(rest, action);
    }
    const TVerbEntry* entry = Named(kVerbs, word);
    if (entry == nullptr) {
        // line starts at its first non-blank character, so the message shows the line without its
        // indent.
        return "not understood: " + line;
    }
    action.verb = entry->verb;
    return entry->read(rest, action);
}

}  // namespace

std::string WordOf(const TScriptAction& action) {
    // The name comes from the same table the parser reads, so a message shows the word a script
    // writes for the verb.
    if (action.verb == TScriptVerb::HostWord) {
        return action.word;
    }
    const auto entry = std::find_if(kVerbs.begin(), kVerbs.end(), [&](const TVerbEntry& verb) {
        return verb.verb == action.verb;
    });
    return std::string(entry->name);
}

std::vector<std::u16string> CaptionPath(const std::u16string& path) {
    std::vector<std::u16string> parts;
    std::size_t start = 0;
    // Example: u"File/Save as" gives "File" and "Save as". An empty path gives one empty part, and
    // a trailing slash gives an empty last part.
    for (std::size_t slash; (slash = path.find(u'/', start)) != std::u16string::npos;) {
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    parts.push_back(path.substr(start));
    return parts;
}

bool CheckScriptText(std::string_view script, std::string& failure) {
    int number = 0;
    // Testing number == 0 lets an empty script still be checked as one empty line. Lines split on
    // '\n' alone, and a '\r' left in a line is valid UTF-8.
    for (std::string_view rest = script; !rest.empty() || number == 0;) {
        ++number;
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // A NUL byte is valid UTF-8 but is refused all the same.
        if (!platform::IsUtf8(line) || line.find('\0') != std::string_view::npos) {
            failure =
                "line " + std::to_string(number) + ": not UTF-8 text (save the script as UTF-8)";
            return false;
        }
    }
    return true;
}

bool ParseScript(std::string_view script, const std::vector<std::string>& host_words,
                 std::vector<TScriptAction>& actions, std::string& failure) {
    // Only one mark at the very start is dropped; anywhere else its bytes stay part of the line.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (script.starts_with(kByteOrderMark)) {
        script.remove_prefix(kByteOrderMark.size());
    }
    if (!CheckScriptText(script, failure)) {
        return false;
    }
    // Both this loop and CheckScriptText split on '\n', so a line keeps the same number in either
    // message.
    std::istringstream lines{std::string(script)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // Accepts lines that end in CRLF as well as in LF.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Tabs count as an indent here, though inside a line only spaces separate words.
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') {
            continue;
        }
        TScriptAction action;
        if (const std::string error = ParseLine(line.substr(start), number, host_words, action);
            !error.empty()) {
            // Stops at the first bad line; the actions read before it stay in actions.
            failure = "line " + std::to_string(number) + ": " + error;
            return false;
        }
        // Appends, so actions already in the vector are kept ahead of this script's actions.
        actions.push_back(std::move(action));
    }
    return true;
}

}  // namespace lithonote::ui
