// The script parser on any text: it takes the script or names the line it stops at, and every
// action it gives is one of the words a player knows, with a cell only where the word takes one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/window_fuzzing.h"
#include "ui/script/script_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lithonote;
    using fuzzing::Broken;
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    static const std::vector<std::string> host_words = {"menu", "update", "hostclose"};
    static const std::vector<std::string> player_words = {"click",  "move",    "type",  "key",
                                                          "choose", "command", "popup", "close",
                                                          "answer", "file",    "show"};
    std::vector<ui::TScriptAction> actions;
    std::string failure;
    if (!ui::TScriptSession::ParseScript(script, host_words, actions, failure)) {
        if (failure.rfind("line ", 0) != 0) {
            Broken("a failure that names no line:", failure);
        }
        return 0;
    }
    for (const auto& action : actions) {
        const bool host =
            std::find(host_words.begin(), host_words.end(), action.word) != host_words.end();
        const bool player =
            std::find(player_words.begin(), player_words.end(), action.word) != player_words.end();
        if (!host && !player) {
            Broken("an action of no known word:", action.word);
        }
        const bool takes_cell =
            action.word == "click" || action.word == "move" || action.word == "popup";
        if ((action.col >= 0 || action.row >= 0) && !takes_cell) {
            Broken("a cell on a word that takes none:", action.word);
        }
        if ((action.col < 0) != (action.row < 0)) {
            Broken("half a cell:", action.word);
        }
        if (action.line <= 0) {
            Broken("an action without its line");
        }
    }
    // The session loads what the parser takes, and plays it to its first stop without a form.
    ui::TScriptSession session;
    for (const auto& word : host_words) {
        session.AddWord(word, [](const std::u16string&, std::string&) { return true; });
    }
    if (!session.Load(script)) {
        Broken("the session refused a script the parser took");
    }
    session.Run();
    return 0;
}
