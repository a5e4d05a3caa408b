/*
 * Runs the parts every script player shares: answers queued ahead for message boxes and file
 * dialogs, the host's own words looked up by name, and the dispatch of each parsed action. Load
 * parses the whole script against the host's word names before it queues anything, so words must
 * be added before it. Execute records the line being played, then queues an answer, runs a host
 * word, or sends the action through PlayOnForm to the derived player's method for its verb. Stop
 * keeps only the first failure and empties the queue, so every action still waiting is dropped.
 */
#include "ui/script/script_player.h"

namespace lithonote::ui {

using platform::MessageBoxResult;

// Answer and file lines are only stored here and used later, in order, when a box or dialog asks.
// A cancelled file line is stored as an empty optional, so File can tell a cancel from a path.
bool TScriptAnswers::Queue(const TScriptAction& action) {
    if (action.verb == TScriptVerb::Answer) {
        boxes_.push_back(action.answer);
        return true;
    }
    if (action.verb == TScriptVerb::File) {
        files_.push_back(action.cancel ? std::nullopt : std::optional<std::u16string>(action.text));
        return true;
    }
    return false;
}

// A box that is not a confirmation always gets Ok. It also takes a queued Ok off the front, so a
// script that answered it anyway stays in step; any other answer there waits for the next
// confirmation. With [Ok, Yes] queued, an information box takes Ok and the next confirmation gets
// Yes.
std::optional<MessageBoxResult> TScriptAnswers::Box(bool confirmation) {
    if (!confirmation) {
        if (!boxes_.empty() && boxes_.front() == MessageBoxResult::Ok) {
            boxes_.pop_front();
        }
        return MessageBoxResult::Ok;
    }
    // No default is picked for an unanswered confirmation; the caller decides what nullopt means.
    if (boxes_.empty()) {
        return std::nullopt;
    }
    const MessageBoxResult answer = boxes_.front();
    boxes_.pop_front();
    return answer;
}

// False only when nothing is queued; true with answer left empty means the script cancelled the
// dialog.
bool TScriptAnswers::File(std::optional<std::u16string>& answer) {
    if (files_.empty()) {
        return false;
    }
    answer = std::move(files_.front());
    files_.pop_front();
    return true;
}

// The map keeps its keys sorted, so the names come out in ascending order.
std::vector<std::string> TScriptWords::Names() const {
    std::vector<std::string> names;
    for (const auto& [word, handler] : handlers_) {
        names.push_back(word);
    }
    return names;
}

// at() throws std::out_of_range for a word with no handler, where operator[] would insert an empty
// one.
bool TScriptWords::Run(const TScriptAction& action, std::string& reason) const {
    return handlers_.at(action.word)(action.text, reason);
}

// Everything is parsed before anything is queued, so a bad line adds no action and also clears
// what an earlier Load queued. On success the actions are appended to any already waiting. A run
// that had already stopped keeps its first failure.
bool TScriptPlayer::Load(std::string_view script) {
    std::vector<TScriptAction> actions;
    std::string failure;
    if (!ParseScript(script, words_.Names(), actions, failure)) {
        if (!stopped_) {
            stopped_ = true;
            failure_ = failure;
        }
        queue_.clear();
        return false;
    }
    for (auto& action : actions) {
        queue_.push_back(std::move(action));
    }
    return true;
}

void TScriptPlayer::Stop(int line, const std::string& reason) {
    if (stopped_) {
        return;
    }
    stopped_ = true;
    failure_ = "line " + std::to_string(line) + ": " + reason;
    queue_.clear();
}

// line_ is set before dispatch, so a box or dialog raised while this action plays stops the run at
// this action's line.
void TScriptPlayer::Execute(const TScriptAction& action) {
    line_ = action.line;
    switch (action.verb) {
        case TScriptVerb::HostWord:
            // Host words run whether or not a form is open.
            if (std::string reason; !words_.Run(action, reason)) {
                Stop(action.line, reason);
            }
            return;
        // Answers need no form, since they come before the action that shows their box.
        case TScriptVerb::Answer:
        case TScriptVerb::File:
            answers_.Queue(action);
            return;
        case TScriptVerb::Click:
            return PlayOnForm(&TScriptPlayer::PlayClick, action);
        case TScriptVerb::Move:
            return PlayOnForm(&TScriptPlayer::PlayMove, action);
        case TScriptVerb::Type:
            return PlayOnForm(&TScriptPlayer::PlayType, action);
        case TScriptVerb::Key:
            return PlayOnForm(&TScriptPlayer::PlayKey, action);
        case TScriptVerb::Choose:
            return PlayOnForm(&TScriptPlayer::PlayChoose, action);
        case TScriptVerb::Command:
            return PlayOnForm(&TScriptPlayer::PlayCommand, action);
        case TScriptVerb::Popup:
            return PlayOnForm(&TScriptPlayer::PlayPopup, action);
        case TScriptVerb::Close:
            return PlayOnForm(&TScriptPlayer::PlayClose, action);
        case TScriptVerb::Show:
            return PlayOnForm(&TScriptPlayer::PlayShow, action);
        case TScriptVerb::Scroll:
            return PlayOnForm(&TScriptPlayer::PlayScroll, action);
        case TScriptVerb::Drag:
            return PlayOnForm(&TScriptPlayer::PlayDrag, action);
    }
}

// Every form verb passes this check, so the derived Play methods may count on a form being open.
// The message names the verb, as in "no form is open for click".
void TScriptPlayer::PlayOnForm(void (TScriptPlayer::*play)(const TScriptAction&),
                               const TScriptAction& action) {
    if (!FormOpen()) {
        Stop(action.line, "no form is open for " + WordOf(action));
        return;
    }
    (this->*play)(action);
}

}  // namespace lithonote::ui
