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
//   scroll CONTROL wheel|line|page|hline|hpage N               scroll CONTROL to|hto POSITION
//   drag CONTROL X Y X2 Y2
// A scroll moves the control's view by N wheel notches, lines or pages (negative: up, or left
// for the horizontal bar's hline and hpage), or to a position of its bar. A drag presses the
// left button at pixel (X, Y) of the control's client area, moves to (X2, Y2) and lets go there.
// Answers are given before the action that shows the box, and queue. A confirmation or file
// dialog with no answer queued, a line that is not understood, a control, item or caption the
// form lacks, or an action with no form open stops the run; Failure() names the line.
#pragma once
#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "ui/model/form.h"
#include "ui/model/presenter.h"
#include "ui/script/script_player.h"

namespace lithonote::ui {

struct TShownForm {
    std::u16string name;
    std::u16string caption;
    // LayoutText as the form was when shown.
    std::string layout;
    void* owner_window = nullptr;
};

class TScriptSession final : public TPresenter, public TScriptPlayer {
  public:
    // Message boxes are printed to out as "message: TEXT", when it is given.
    explicit TScriptSession(std::ostream* out = nullptr) : out_(out) {}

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

    // Plays the queued actions until none is left or the run stops.
    void Run();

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
    class TClipboardText final : public platform::TClipboard {
      public:
        std::u16string LN_CDECL Text() override { return text_; }
        void LN_CDECL SetText(const std::u16string& text) override { text_ = text; }

      private:
        std::u16string text_;
    };

    TScriptSession& Queue(TScriptAction action);
    void Drain(const TForm* until);
    bool FormOpen() const override { return Topmost() != nullptr; }
    void PlayClick(const TScriptAction& action) override;
    void PlayMove(const TScriptAction& action) override;
    void PlayType(const TScriptAction& action) override;
    void PlayKey(const TScriptAction& action) override;
    void PlayChoose(const TScriptAction& action) override;
    void PlayCommand(const TScriptAction& action) override;
    void PlayPopup(const TScriptAction& action) override;
    void PlayClose(const TScriptAction& action) override;
    void PlayShow(const TScriptAction& action) override;
    void PlayScroll(const TScriptAction& action) override;
    void PlayDrag(const TScriptAction& action) override;
    // The control the action names on the topmost form, its cell checked against a grid's;
    // null, with the run stopped, when there is none.
    TControl* ControlOf(const TScriptAction& action);
    bool IsOpen(const TForm* form) const;
    void Record(TForm& form);

    std::ostream* out_;
    std::vector<TForm*> open_;
    TClipboardText clipboard_;
    int next_line_ = 0;
};

}  // namespace lithonote::ui
