// Control models of our forms. Each holds the state and the behaviour a person sees (an edit
// box's caret and selection, a button that closes its form); none has a window behind it.
// Presenters show them through TControlVisitor and feed input to their form's Perform.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clipboard.h"
#include "ui/model/input.h"

namespace lithonote::ui {

class TForm;
class TPopupMenu;
class TControlVisitor;
class TStringGrid;
class TInplaceEditor;

enum class TModalResult { None, Ok, Cancel, Yes, No };
// The mouse pointer's shape over a control: the arrow, a hand, or the two-headed arrow over a
// border that can be dragged sideways.
enum class TMouseCursor { Default, HandPoint, SizeWE };
// How a control takes its place in its parent: as placed, or docked to an edge or the rest.
enum class TAlign { None, Top, Bottom, Client };

class TControl {
  public:
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    virtual ~TControl() = default;

    // Presenters see each kind of control through the visitor.
    virtual void Accept(TControlVisitor& visitor) = 0;
    // Whether the control takes the keyboard focus.
    virtual bool CanFocus() const { return TabOrder >= 0 && Visible && Enabled; }

    // Input the form routes to the control. KeyDown answers whether the key was used.
    virtual bool KeyDown(TKey key, TShiftState shift);
    virtual void TypeText(std::u16string_view text);
    virtual void MouseDown(const TInputEvent& event);
    virtual void MouseMove(const TInputEvent& event);
    virtual void MouseUp(const TInputEvent& event);
    virtual void Choose(std::int32_t index);
    // A scroll bar or the wheel moved the control's view; controls without one ignore it.
    virtual void Scroll(const TInputEvent& /*event*/) {}
    // The control keeps the mouse until its button is let go (a border being dragged): it must
    // see every move, wherever the pointer goes.
    virtual bool CapturesMouse() const { return false; }
    // The pointer's shape over the point of the control's client area.
    virtual TMouseCursor CursorAt(std::int32_t /*x*/, std::int32_t /*y*/) const {
        return TMouseCursor::Default;
    }
    // Cut, copy, paste, delete and select all as the control understands them; false for a
    // control that has none.
    virtual bool EditCommand(TEditCommand command);
    // The focus came in: by the keyboard (Tab) or otherwise (a click, the program).
    virtual void Entered(bool by_keyboard);
    // The focus went to a control outside this one.
    virtual void FocusLeft() {}
    // The control a label names; null for every other kind.
    virtual TControl* NamedControl() const { return nullptr; }
    // The control joined a form; controls made of others register their parts here.
    virtual void Attached(TForm& /*form*/) {}

    TForm* Form() const { return form_; }
    // The clipboard of the form's presenter; the system's for a control on no form.
    platform::TClipboard& Clipboard() const;
    // Tells the form's presenter that the model changed other than by the user's input.
    void Changed();

    std::u16string Name;
    // A value of the form's own, wide enough for a pointer.
    std::intptr_t Tag = 0;
    // The container the control sits in; null for the form's client area.
    TControl* Parent = nullptr;
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    TAlign Align = TAlign::None;
    bool Visible = true;
    bool Enabled = true;
    // Position in the tab order; -1 for controls that take no focus.
    std::int32_t TabOrder = -1;
    // The input method editor stays off while the control has focus.
    bool ImeOff = false;
    std::u16string Hint;
    TPopupMenu* PopupMenu = nullptr;

    std::function<void(TControl&)> OnEnter;
    std::function<void(TControl&)> OnExit;
    std::function<void(TControl&)> OnClick;
    std::function<void(TControl&)> OnChange;
    // May set the key to None to keep the control from acting on it.
    std::function<void(TControl&, TKey&, TShiftState)> OnKeyDown;
    // A character about to be typed; set it to 0 to drop it.
    std::function<void(TControl&, char16_t&)> OnKeyPress;
    std::function<void(TControl&, const TInputEvent&)> OnMouseDown;
    std::function<void(TControl&, const TInputEvent&)> OnMouseMove;
    std::function<void(TControl&, const TInputEvent&)> OnMouseUp;

  protected:
    TControl(std::u16string name, std::int32_t left, std::int32_t top, std::int32_t width,
             std::int32_t height)
        : Name(std::move(name)), Left(left), Top(top), Width(width), Height(height) {}
    // Runs OnKeyPress on each character and keeps those it leaves.
    std::u16string PressKeys(std::u16string_view text);
    void Fire(const std::function<void(TControl&)>& event) {
        if (event) {
            event(*this);
        }
    }

  private:
    friend class TForm;
    TForm* form_ = nullptr;
};

class TLabel : public TControl {
  public:
    TLabel(std::u16string name, std::int32_t left, std::int32_t top, std::u16string caption)
        : TControl(std::move(name), left, top, 0, 0), Caption(std::move(caption)) {}
    void Accept(TControlVisitor& visitor) override;
    TControl* NamedControl() const override { return FocusControl; }

    std::u16string Caption;
    // The control the label names; a click on the label focuses it.
    TControl* FocusControl = nullptr;
};

// The text of an edit box with its caret and selection, and what keys do to it.
struct TTextState {
    std::u16string Text;
    // Caret at SelStart + SelLength; the selection runs from SelStart for SelLength units.
    std::int32_t SelStart = 0;
    std::int32_t SelLength = 0;
    // Whether the caret is at the selection's start (a selection made leftwards).
    bool CaretAtStart = false;

    std::u16string SelText() const;
    void SelectAll();
    // Replaces the selection with the text; the caret goes after it.
    void ReplaceSelection(std::u16string_view text);
    // Home, End, Left, Right (with Shift to extend), Backspace and Delete; false for other keys.
    bool EditKey(TKey key, TShiftState shift);
};

// An edit command on a control's text through its form's clipboard; with digits_only, only
// digits are pasted. OnChange runs when the text changed.
bool RunTextCommand(TControl& control, TTextState& state, TEditCommand command, bool digits_only);
// What a text box does with a key: its clipboard keys as edit commands (which tell of their own
// changes), caret and deletion keys on its text (`changed` says whether the text changed); false
// for keys it has no use for.
bool TextBoxKey(TControl& control, TTextState& state, TKey key, TShiftState shift, bool& changed);
// The edit command of a clipboard key of text boxes (Ctrl+A/C/X/V, Ctrl+Insert, Shift+Insert,
// Shift+Delete), or nothing.
std::optional<TEditCommand> TextCommandOfKey(TKey key, TShiftState shift);

class TEdit : public TControl, public TTextState {
  public:
    TEdit(std::u16string name, std::int32_t left, std::int32_t top, std::int32_t width)
        : TControl(std::move(name), left, top, width, 21) {}
    void Accept(TControlVisitor& visitor) override;
    bool KeyDown(TKey key, TShiftState shift) override;
    void TypeText(std::u16string_view text) override;
    void MouseDown(const TInputEvent& event) override;
    bool EditCommand(TEditCommand command) override;
    void Entered(bool by_keyboard) override;

    // Sets the whole text as a program does: caret at the start, OnChange runs.
    void SetText(std::u16string text);

    // Only digits can be typed or pasted.
    bool DigitsOnly = false;
};

enum class TComboStyle { DropDownList, DropDown };

// A drop-down: a list of items, and with DropDown an edit box for free text as well.
class TComboBox : public TControl, public TTextState {
  public:
    TComboBox(std::u16string name, std::int32_t left, std::int32_t top, std::int32_t width)
        : TControl(std::move(name), left, top, width, 21) {}
    void Accept(TControlVisitor& visitor) override;
    bool KeyDown(TKey key, TShiftState shift) override;
    void TypeText(std::u16string_view text) override;
    void Choose(std::int32_t index) override;
    bool EditCommand(TEditCommand command) override;

    // Selects the item (none for an index out of range); the text becomes the item's.
    void Select(std::int32_t index);

    TComboStyle Style = TComboStyle::DropDownList;
    std::vector<std::u16string> Items;
    std::int32_t ItemIndex = -1;
};

// A control a person presses: a left click, or Space (and for buttons Enter) while focused.
class TPressable : public TControl {
  public:
    bool KeyDown(TKey key, TShiftState shift) override;
    void MouseUp(const TInputEvent& event) override;
    virtual void Press() = 0;

  protected:
    using TControl::TControl;
    bool PressedByEnter = false;
};

class TCheckBox : public TPressable {
  public:
    TCheckBox(std::u16string name, std::int32_t left, std::int32_t top, std::int32_t width,
              std::u16string caption)
        : TPressable(std::move(name), left, top, width, 17), Caption(std::move(caption)) {}
    void Accept(TControlVisitor& visitor) override;
    // As a click does: the mark flips and OnClick runs.
    void Press() override;

    std::u16string Caption;
    bool Checked = false;
};

// Pressed, it runs OnClick and then closes a modal form with its modal result (None: stays).
class TButton : public TPressable {
  public:
    TButton(std::u16string name, std::int32_t left, std::int32_t top, std::int32_t width,
            std::int32_t height, std::u16string caption, TModalResult result)
        : TPressable(std::move(name), left, top, width, height),
          Caption(std::move(caption)),
          ModalResult(result) {
        PressedByEnter = true;
    }
    void Accept(TControlVisitor& visitor) override;
    void Press() override;

    std::u16string Caption;
    TModalResult ModalResult;
};

// A container: controls whose Parent it is sit inside it.
class TPanel : public TControl {
  public:
    TPanel(std::u16string name, std::int32_t left, std::int32_t top, std::int32_t width,
           std::int32_t height)
        : TControl(std::move(name), left, top, width, height) {}
    void Accept(TControlVisitor& visitor) override;
    // Its place in the tab order is its children's; it takes no focus itself.
    bool CanFocus() const override { return false; }

    std::u16string Caption;
};

struct TStatusPanel {
    std::u16string Text;
    std::int32_t Width = 50;
};

class TStatusBar : public TControl {
  public:
    explicit TStatusBar(std::u16string name) : TControl(std::move(name), 0, 0, 0, 19) {
        Align = TAlign::Bottom;
    }
    void Accept(TControlVisitor& visitor) override;

    // One text over the whole bar; otherwise the panels.
    bool SimplePanel = false;
    std::u16string SimpleText;
    std::vector<TStatusPanel> Panels;
};

// Adding a kind of control adds a Visit here, so every presenter must learn to show it.
class TControlVisitor {
  public:
    virtual void Visit(TLabel& control) = 0;
    virtual void Visit(TEdit& control) = 0;
    virtual void Visit(TComboBox& control) = 0;
    virtual void Visit(TCheckBox& control) = 0;
    virtual void Visit(TButton& control) = 0;
    virtual void Visit(TPanel& control) = 0;
    virtual void Visit(TStatusBar& control) = 0;
    virtual void Visit(TStringGrid& control) = 0;
    virtual void Visit(TInplaceEditor& control) = 0;

  protected:
    ~TControlVisitor() = default;
};

}  // namespace lithonote::ui
