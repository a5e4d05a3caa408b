// The script parser on any text: it takes the script or names the line it stops at, and every
// action it gives is a host's word only where the host has one, with a cell only where the verb
// takes one.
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
    std::vector<ui::TScriptAction> actions;
    std::string failure;
    if (!ui::ParseScript(script, host_words, actions, failure)) {
        if (failure.rfind("line ", 0) != 0) {
            Broken("a failure that names no line:", failure);
        }
        return 0;
    }
    for (const auto& action : actions) {
        const bool host =
            std::find(host_words.begin(), host_words.end(), action.word) != host_words.end();
        if ((action.verb == ui::TScriptVerb::HostWord) != host) {
            Broken("a host's word that is none, or one not taken as such:", action.word);
        }
        const bool takes_cell = action.verb == ui::TScriptVerb::Click ||
                                action.verb == ui::TScriptVerb::Move ||
                                action.verb == ui::TScriptVerb::Popup;
        if ((action.col >= 0 || action.row >= 0) && !takes_cell) {
            Broken("a cell on a word that takes none:", ui::WordOf(action));
        }
        if ((action.col < 0) != (action.row < 0)) {
            Broken("half a cell:", ui::WordOf(action));
        }
        if (action.verb == ui::TScriptVerb::Scroll && action.control.empty()) {
            Broken("a scroll of no control");
        }
        if (action.verb == ui::TScriptVerb::Scroll && action.scroll_by == ui::TScrollBy::Position &&
            action.amount < 0) {
            Broken("a scroll to a position before the first");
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
