// A form model: a caption, a client area and its controls. Dialogs derive from it and own
// their controls as members; the form keeps them in creation order for presenters.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/controls.h"

namespace lithonote::ui {

class TPresenter;

enum class TFormPosition { Default, OwnerFormCenter };

class TForm {
  public:
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;
    virtual ~TForm() = default;

    // Shows the form modally through the presenter; the result tells how it was closed.
    TModalResult ShowModal(TPresenter& presenter);

    // The controls in creation order, and in tab order (labels left out).
    const std::vector<TControl*>& Controls() const { return controls_; }
    std::vector<TControl*> TabOrder() const;
    // The control of that name, or null.
    TControl* FindControl(std::u16string_view name) const;
    // The label naming the control, or null.
    const TLabel* LabelFor(const TControl& control) const;

    std::u16string Caption;
    std::int32_t ClientWidth = 0;
    std::int32_t ClientHeight = 0;
    TFormPosition Position = TFormPosition::Default;
    // A fixed dialog border: not resizable.
    bool DialogBorder = true;
    std::u16string FontName = u"Tahoma";
    std::int32_t FontSize = 8;
    // The native window of the owner component, null for none.
    void* OwnerWindow = nullptr;
    TModalResult ModalResult = TModalResult::None;

  protected:
    explicit TForm(void* owner_window) : OwnerWindow(owner_window) {}
    // Registers a member control; the order of calls is the creation order.
    template <typename Control>
    Control& Register(Control& control) {
        controls_.push_back(&control);
        return control;
    }

  private:
    std::vector<TControl*> controls_;
};

}  // namespace lithonote::ui
