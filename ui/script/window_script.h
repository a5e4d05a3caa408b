// The script format of TScriptSession played on real windows, as a person's hands would: each
// line becomes the window messages of that action (a click at the control's place, characters,
// keys with the modifier keys held, menu commands, the close box, a click on the message box's
// answer), posted to the forms' windows of this thread and handled by whatever message loop
// runs then (a modal form's, a message box's, the host's). A thread timer plays one line each
// time the queue has gone idle, so each action is handled before the next.
//
// Answers are queued as in the script session; a file dialog's answer is written into its file
// name box. A grid's cell is clicked at the pixels where the grid shows it. A scroll is the
// wheel or scroll bar messages a person's mouse sends the control, a drag its left button
// pressed, moved and let go.
#pragma once
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "ui/script/script_player.h"

namespace lithonote::ui::win32 {

class TWindowScript final : public TScriptPlayer {
  public:
    // Message boxes seen are printed to out as "message: TEXT", when it is given.
    explicit TWindowScript(std::ostream* out = nullptr);
    ~TWindowScript();
    TWindowScript(const TWindowScript&) = delete;
    TWindowScript& operator=(const TWindowScript&) = delete;

    // Run once when the script has no line left and no form is open: the host's own end
    // (lnhost closes its window).
    void OnEnd(std::function<void()> handler) { on_end_ = std::move(handler); }

    // Each form is saved as NN-NAME-open.png when it opens and NN-NAME-close.png before its
    // window goes away, in this folder (UTF-8; none when empty).
    void SetScreenshotFolder(std::string folder) { folder_ = std::move(folder); }

    // Starts playing (or, with play false, only photographing what a person does); one player
    // at a time in a thread.
    void Start(bool play = true);
    // After the forms have closed: lines left (other than answers) had no form to act on.
    // Stops playing.
    void Finish();

    bool Done() const { return queue_.empty() && pending_ == TPending::None; }
    const std::vector<std::string>& Screenshots() const { return screenshots_; }
    std::vector<std::u16string> messages;

    // One step: what the timer runs.
    void Tick();
    // A form window about to be hidden or destroyed: its last screenshot.
    void Closing(void* window);

  private:
    enum class TPending { None, ChooseItem, PopupItem };
    struct TSeenForm {
        void* window;
        std::u16string name;
        bool photographed_closing = false;
    };

    void Stop(int line, const std::string& reason) override;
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
    // The window of the control the action names on the topmost form, and the point to act
    // at: its centre, or where a grid shows the action's cell. False, with the run stopped,
    // when there is none.
    bool Target(const TScriptAction& action, void*& control, TScriptPoint& point);
    void NoteForms();
    void* Topmost() const;
    std::u16string NameOf(void* form) const;
    void Capture(const std::vector<void*>& windows, const std::u16string& name, const char* when);
    void AnswerBox(void* box);
    void ContinuePending();
    void PressKey(void* target, const TScriptAction& action);

    std::ostream* out_;
    std::vector<TSeenForm> forms_;
    std::vector<void*> closed_;
    std::vector<void*> answered_;
    std::string folder_;
    std::vector<std::string> screenshots_;
    int shots_ = 0;
    TPending pending_ = TPending::None;
    TScriptAction pending_action_;
    void* pending_window_ = nullptr;
    std::int32_t pending_index_ = -1;
    std::optional<std::vector<unsigned char>> saved_keys_;
    bool ticking_ = false;
    bool play_ = true;
    std::function<void()> on_end_;
    std::uintptr_t timer_ = 0;
    void* hook_ = nullptr;
    void* show_hook_ = nullptr;
};

}  // namespace lithonote::ui::win32
