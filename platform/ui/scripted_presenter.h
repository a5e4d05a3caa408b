// A presenter for tests: records how each form looked when it was shown, then does what the
// script says (type, select, check, press a button) and closes the form accordingly.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/presenter.h"

namespace lithonote::ui {

struct TControlSnapshot {
    std::u16string name;
    TControlKind kind;
    std::int32_t left, top, width, height, tab_order;
    bool ime_off;
    std::u16string text;  // an edit's text, otherwise the caption
    std::vector<std::u16string> items;
    std::int32_t item_index = -1;
    bool checked = false;
    bool digits_only = false;
    TModalResult modal_result = TModalResult::None;
    std::u16string label;  // caption of the label that names the control
};

struct TFormSnapshot {
    std::u16string caption;
    std::int32_t client_width, client_height;
    TFormPosition position;
    bool dialog_border;
    std::u16string font_name;
    std::int32_t font_size;
    void* owner_window;
    std::vector<TControlSnapshot> controls;  // creation order
    std::vector<std::u16string> tab_order;   // control names
    // Throws std::out_of_range for a name the form does not have.
    const TControlSnapshot& Control(std::u16string_view name) const;
};

struct TShownMessage {
    std::u16string text;
    std::u16string caption;
    platform::MessageBoxKind kind;
};

class TScriptedPresenter final : public TPresenter {
  public:
    // The user's actions on the next form shown, in order. Naming a control the form lacks,
    // or one of another kind, throws std::logic_error from ShowModal.
    TScriptedPresenter& Clear(std::u16string name);                      // empties an edit
    TScriptedPresenter& Type(std::u16string name, std::u16string text);  // appends keys
    TScriptedPresenter& Select(std::u16string name, std::int32_t index);
    TScriptedPresenter& Check(std::u16string name, bool checked);
    TScriptedPresenter& Press(std::u16string name);
    // Closed without a button (the window's close box): Cancel. Also what happens when the
    // script presses nothing.
    TScriptedPresenter& CloseBox();

    TModalResult ShowModal(TForm& form) override;
    platform::MessageBoxResult ShowMessage(const std::u16string& text,
                                           const std::u16string& caption,
                                           platform::MessageBoxKind kind) override;

    std::vector<TFormSnapshot> shown;
    std::vector<TShownMessage> messages;

  private:
    using Action = std::function<bool(TForm&, TModalResult&)>;
    std::vector<Action> actions_;
};

TFormSnapshot SnapshotOf(const TForm& form);

}  // namespace lithonote::ui
