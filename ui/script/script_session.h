// A person's session with the forms, played from a script: the presenter that tests and lnhost
// hand the add-ons. It records each form as it is shown, plays the actions on the topmost open
// form (a modal form opened from another takes the actions until it closes), answers message
// and file dialogs from queues, and prints each message box shown.
//
// The script is UTF-8 text (a byte-order mark is skipped), one action a line, "#" starting a
// comment line:
//   click CONTROL [COL ROW]      move CONTROL COL ROW          type TEXT
//   key [Shift+][Ctrl+][Alt+]KEY choose CONTROL TEXT           command CAPTION/CAPTION...
//   popup CONTROL [COL ROW] CAPTION                            close
//   answer yes|no|ok|cancel      file PATH | file cancel       show
// Answers are given before the action that shows the box, and queue. A confirmation or file
// dialog with no answer queued, a line that is not understood, a control, item or caption the
// form lacks, or an action with no form open stops the run; Failure() names the line.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ui/model/form.h"
#include "ui/model/presenter.h"

namespace lithonote::ui {

// One line of a script, parsed: its first word, the control it names, the rest of the line
// (text, key, item, caption path or answer) and the cell, if any.
struct TScriptAction {
    std::string word;
    std::u16string control;
    std::u16string text;
    std::int32_t col = -1;
    std::int32_t row = -1;
    int line = 0;
};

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

// The captions of a "command" or "popup" line's path, split at "/".
std::vector<std::u16string> CaptionPath(const std::u16string& path);

struct TShownForm {
    std::u16string name;
    std::u16string caption;
    // LayoutText as the form was when shown.
    std::string layout;
    void* owner_window = nullptr;
};

// Whether the script is text a player reads: UTF-8, a byte-order mark skipped, no NUL. False
// with "line N: why" in failure for the first line that is not.
bool CheckScriptText(std::string_view script, std::string& failure);

class TScriptSession final : public TPresenter {
  public:
    // Message boxes are printed to out as "message: TEXT", when it is given.
    explicit TScriptSession(std::ostream* out = nullptr) : out_(out) {}

    // Queues the script's lines. A line that is not understood stops the run at once and
    // queues nothing.
    bool Load(std::string_view script);

    // The actions of a script, for players of other presenters; false with "line N: why" in
    // failure for a line not understood. Lines starting with one of the host's words take the
    // rest of the line as their text.
    static bool ParseScript(std::string_view script, const std::vector<std::string>& host_words,
                            std::vector<TScriptAction>& actions, std::string& failure);

    // The same actions for tests, queued as script lines are. Names, captions and keys as in
    // the script format; cells as the grid counts them, fixed ones included.
    TScriptSession& Click(std::u16string control);
    TScriptSession& Click(std::u16string control, std::int32_t col, std::int32_t row);
    TScriptSession& Move(std::u16string control, std::int32_t col, std::int32_t row);
    TScriptSession& Type(std::u16string text);
    TScriptSession& Key(std::u16string key);
    TScriptSession& Choose(std::u16string control, std::u16string item);
    TScriptSession& Command(std::u16string captions);
    TScriptSession& Popup(std::u16string control, std::u16string caption);
    TScriptSession& Popup(std::u16string control, std::int32_t col, std::int32_t row,
                          std::u16string caption);
    TScriptSession& Answer(platform::MessageBoxResult answer);
    TScriptSession& File(std::u16string path);
    TScriptSession& FileCancel();
    TScriptSession& Close();

    // A word of the host's own (run without a form); the handler gets the rest of the line and
    // answers false, with the reason, to stop the run.
    using TWordHandler = TScriptWords::THandler;
    void AddWord(const std::string& word, TWordHandler handler) {
        words_.Add(word, std::move(handler));
    }

    // Plays the queued actions until none is left or the run stops.
    void Run();

    bool Stopped() const { return stopped_; }
    // "line 3: the form has no control WidthEdit"; empty while the run goes on.
    const std::string& Failure() const { return failure_; }
    std::size_t Pending() const { return queue_.size(); }
    // The topmost open form, or null.
    TForm* Topmost() const { return open_.empty() ? nullptr : open_.back(); }

    // Every form shown, and every message box, in order.
    std::vector<TShownForm> shown;
    std::vector<TMessageRequest> messages;

    TModalResult LN_CDECL RunModal(TForm& form) override;
    void LN_CDECL Show(TForm& form) override;
    void LN_CDECL Forget(TForm& form) override;
    void LN_CDECL Changed(TForm& form, TControl* control) override;
    platform::MessageBoxResult LN_CDECL Message(const TMessageRequest& request) override;
    bool LN_CDECL ChooseFile(TFileDialog& dialog) override;
    platform::TClipboard& LN_CDECL Clipboard() override { return clipboard_; }

  private:
    using TAction = TScriptAction;
    class TClipboardText final : public platform::TClipboard {
      public:
        std::u16string LN_CDECL Text() override { return text_; }
        void LN_CDECL SetText(const std::u16string& text) override { text_ = text; }

      private:
        std::u16string text_;
    };

    TScriptSession& Queue(TAction action);
    void Drain(const TForm* until);
    void Execute(const TAction& action);
    void Act(TForm& form, const TAction& action);
    bool IsOpen(const TForm* form) const;
    void Stop(int line, const std::string& reason);
    void Record(TForm& form);

    std::ostream* out_;
    std::deque<TAction> queue_;
    TScriptAnswers answers_;
    TScriptWords words_;
    std::vector<TForm*> open_;
    TClipboardText clipboard_;
    int line_ = 0;  // of the action being played
    int next_line_ = 0;
    bool stopped_ = false;
    std::string failure_;
};

}  // namespace lithonote::ui
