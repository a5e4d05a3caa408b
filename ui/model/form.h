// A form model: caption, client area, controls, menus and actions. Dialogs derive from it and
// own their controls as members, registered in creation order. All user input enters through
// Perform, which routes it: a shortcut to its action, keys and text to the focused control, the
// mouse to the control under it, menu items to their actions, the close box to Close.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/model/actions.h"
#include "ui/model/controls.h"
#include "ui/model/dialogs.h"

namespace lithonote::ui {

class TPresenter;

enum class TFormPosition { Default, OwnerFormCenter };
// A fixed dialog frame, or a tool window the person can resize.
enum class TFormBorder { Dialog, SizeableToolWindow };
// What closing does with the form: keep it hidden, or free it.
enum class TCloseAction { Hide, Free };

class TForm {
  public:
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;
    // Runs OnDestroy; a form still shown is forgotten by its presenter first.
    virtual ~TForm();

    // Shows the form modally; the result tells how it was closed.
    TModalResult ShowModal(TPresenter& presenter);
    // Shows the form modelessly and returns at once; a shown form is only refreshed.
    void Show(TPresenter& presenter);
    // Closes the form as its close box does. OnCloseQuery may keep it open; a modal form ends
    // as cancelled unless a result is set; OnClose may choose to free the form.
    void Close();
    // Frees the form once the input being handled is done, or now outside input.
    void Release();

    // The one entry for the person's input.
    virtual void Perform(const TInputEvent& event);

    bool Showing() const { return presenter_ != nullptr; }
    bool Modal() const { return modal_; }
    // The presenter the form is shown with, or else the module's own.
    TPresenter& Presenter() const;
    // A message or confirmation box over this form.
    platform::MessageBoxResult ShowMessage(const std::u16string& text,
                                           const std::u16string& caption,
                                           platform::MessageBoxKind kind);
    // A file dialog over this form; false when cancelled.
    bool Execute(TFileDialog& dialog);

    // Moves the focus, with OnExit and OnEnter; null takes it away.
    void SetFocus(TControl* control);
    TControl* ActiveControl() const { return active_; }
    // Places the aligned controls of every container: top and bottom ones along the edges in
    // creation order, the client one in what is left.
    void Realign();
    // Tells the presenter that a control (or, for null, the form) changed.
    void Changed(TControl* control);

    // The controls in creation order, and the focusable ones in tab order.
    const std::vector<TControl*>& Controls() const { return controls_; }
    std::vector<TControl*> TabOrder() const;
    // The control of that name, or null.
    TControl* FindControl(std::u16string_view name) const;
    // The label naming the control, or null.
    const TLabel* LabelFor(const TControl& control) const;

    // A name that stays the same across versions and languages, for presenters and scripts.
    std::u16string Name;
    std::u16string Caption;
    std::int32_t ClientWidth = 0;
    std::int32_t ClientHeight = 0;
    TFormPosition Position = TFormPosition::Default;
    TFormBorder Border = TFormBorder::Dialog;
    std::u16string FontName = u"Tahoma";
    std::int32_t FontSize = 8;
    // The native window of the owner, null for none.
    void* OwnerWindow = nullptr;
    TModalResult ModalResult = TModalResult::None;
    TMainMenu* Menu = nullptr;
    TActionList Actions;

    std::function<void(TForm&)> OnShow;
    std::function<void(TForm&, bool& can_close)> OnCloseQuery;
    std::function<void(TForm&, TCloseAction&)> OnClose;
    std::function<void(TForm&)> OnDestroy;

  protected:
    explicit TForm(void* owner_window) : OwnerWindow(owner_window) {}
    // Registers a member control in creation order, inside the parent when one is given.
    template <typename Control>
    Control& Register(Control& control, TControl* parent = nullptr) {
        AddControl(control, parent);
        return control;
    }

  public:
    // Registers a part of a control made of others (a grid's in-place editor).
    void AddControl(TControl& control, TControl* parent);

  protected:
  private:
    void BeginShow(TPresenter& presenter, bool modal);
    void EndShow();
    void Route(const TInputEvent& event);
    bool KeyDown(TKey key, TShiftState shift);
    void MoveFocus(bool backwards);
    void Focus(TControl* control, bool by_keyboard);
    void RealignChildren(TControl* parent, std::int32_t width, std::int32_t height);

    std::vector<TControl*> controls_;
    TPresenter* presenter_ = nullptr;
    TControl* active_ = nullptr;
    bool modal_ = false;
    int perform_depth_ = 0;
    bool release_pending_ = false;
};

}  // namespace lithonote::ui
