// What every player of a script shares: the queued actions, the answers given ahead for boxes
// and file dialogs, the host's own words, the stop, and one dispatch that hands each action to
// the player's method for its verb. A new verb is a new pure method, so every player must
// handle it before it builds again.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/message_box.h"
#include "ui/script/script_action.h"

namespace lithonote::ui {

// The answers a script gives before the boxes and file dialogs that take them, in order.
class TScriptAnswers {
  public:
    // Queues the answer of an "answer" or "file" line; false for any other line.
    bool Queue(const TScriptAction& action);
    // The answer to a box: a confirmation takes the next answer (none queued: nothing); a box
    // with OK alone is answered OK, taking a queued "ok" if that comes next.
    std::optional<platform::MessageBoxResult> Box(bool confirmation);
    // The answer to a file dialog: a path or nothing for cancel; false when none is queued.
    bool File(std::optional<std::u16string>& answer);

  private:
    std::deque<platform::MessageBoxResult> boxes_;
    std::deque<std::optional<std::u16string>> files_;
};

// The host's own words of a script (run without a form) and what each does, for every player.
class TScriptWords {
  public:
    // The handler gets the rest of the line and answers false, with the reason, to stop the run.
    using THandler = std::function<bool(const std::u16string& rest, std::string& reason)>;
    void Add(const std::string& word, THandler handler) { handlers_[word] = std::move(handler); }
    bool Has(const std::string& word) const { return handlers_.count(word) != 0; }
    // The words, for ParseScript.
    std::vector<std::string> Names() const;
    // Runs the action's word; false, with the reason, when its handler stops the run.
    bool Run(const TScriptAction& action, std::string& reason) const;

  private:
    std::map<std::string, THandler> handlers_;
};

class TScriptPlayer {
  public:
    virtual ~TScriptPlayer() = default;

    // A word of the host's own, played when its line comes, with or without a form open; the
    // handler gets the rest of the line and answers false, with the reason, to stop the run.
    // Added before Load.
    void AddWord(const std::string& word, TScriptWords::THandler handler) {
        words_.Add(word, std::move(handler));
    }

    // Queues the script's lines. A line that is not understood stops the run at once and
    // queues nothing.
    bool Load(std::string_view script);

    bool Stopped() const { return stopped_; }
    // "line 3: the form has no control WidthEdit"; empty while the run goes on.
    const std::string& Failure() const { return failure_; }
    std::size_t Pending() const { return queue_.size(); }

  protected:
    // Plays one action: an answer is queued, a host's word run, and any other verb handed to
    // its method when a form is open to take it.
    void Execute(const TScriptAction& action);
    // Ends the run at that line, with the reason; the first stop is the one told.
    virtual void Stop(int line, const std::string& reason);
    virtual bool FormOpen() const = 0;

    // The verbs a form takes, played on the topmost form.
    virtual void PlayClick(const TScriptAction& action) = 0;
    virtual void PlayMove(const TScriptAction& action) = 0;
    virtual void PlayType(const TScriptAction& action) = 0;
    virtual void PlayKey(const TScriptAction& action) = 0;
    virtual void PlayChoose(const TScriptAction& action) = 0;
    virtual void PlayCommand(const TScriptAction& action) = 0;
    virtual void PlayPopup(const TScriptAction& action) = 0;
    virtual void PlayClose(const TScriptAction& action) = 0;
    virtual void PlayShow(const TScriptAction& action) = 0;
    virtual void PlayScroll(const TScriptAction& action) = 0;
    virtual void PlayDrag(const TScriptAction& action) = 0;

    std::deque<TScriptAction> queue_;
    TScriptAnswers answers_;
    TScriptWords words_;
    int line_ = 0;  // of the action being played
    bool stopped_ = false;
    std::string failure_;

  private:
    void PlayOnForm(void (TScriptPlayer::*play)(const TScriptAction&), const TScriptAction& action);
};

}  // namespace lithonote::ui
