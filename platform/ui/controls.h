// Control models of our forms: what a form shows and what the user changed, without any
// window behind them. A presenter turns them into something the user sees.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace lithonote::ui {

enum class TModalResult { None, Ok, Cancel };
enum class TControlKind { Label, Edit, ComboBox, CheckBox, Button };

class TControl {
  public:
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    virtual ~TControl() = default;
    virtual TControlKind Kind() const = 0;

    std::u16string Name;
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    // Position in the tab order; labels take no focus.
    std::int32_t TabOrder = -1;
    // The input method editor stays off while the control has focus.
    bool ImeOff = false;

  protected:
    TControl(std::u16string name, std::int32_t left, std::int32_t top, std::int32_t width,
             std::int32_t height)
        : Name(std::move(name)), Left(left), Top(top), Width(width), Height(height) {}
};

class TLabel : public TControl {
  public:
    TLabel(std::u16string name, std::int32_t left, std::int32_t top, std::u16string caption)
        : TControl(std::move(name), left, top, 0, 0), Caption(std::move(caption)) {}
    TControlKind Kind() const override { return TControlKind::Label; }

    std::u16string Caption;
    // The control the label names; presenters show the label with it.
    TControl* FocusControl = nullptr;
};

class TEdit : public TControl {
  public:
    TEdit(std::u16string name, std::int32_t left, std::int32_t top, std::int32_t width)
        : TControl(std::move(name), left, top, width, 21) {}
    TControlKind Kind() const override { return TControlKind::Edit; }

    // Typing keeps only what the edit accepts: with DigitsOnly, the digits.
    void Type(std::u16string_view typed);

    std::u16string Text;
    bool DigitsOnly = false;
};

// A drop-down list: one of the items or none (ItemIndex -1), no free text.
class TComboBox : public TControl {
  public:
    TComboBox(std::u16string name, std::int32_t left, std::int32_t top, std::int32_t width)
        : TControl(std::move(name), left, top, width, 21) {}
    TControlKind Kind() const override { return TControlKind::ComboBox; }

    // Selects the item, or none for an index out of range.
    void Select(std::int32_t index);

    std::vector<std::u16string> Items;
    std::int32_t ItemIndex = -1;
};

class TCheckBox : public TControl {
  public:
    TCheckBox(std::u16string name, std::int32_t left, std::int32_t top, std::int32_t width,
              std::u16string caption)
        : TControl(std::move(name), left, top, width, 17), Caption(std::move(caption)) {}
    TControlKind Kind() const override { return TControlKind::CheckBox; }

    std::u16string Caption;
    bool Checked = false;
};

// Pressing it closes the form with its modal result.
class TButton : public TControl {
  public:
    TButton(std::u16string name, std::int32_t left, std::int32_t top, std::int32_t width,
            std::int32_t height, std::u16string caption, TModalResult result)
        : TControl(std::move(name), left, top, width, height),
          Caption(std::move(caption)),
          ModalResult(result) {}
    TControlKind Kind() const override { return TControlKind::Button; }

    std::u16string Caption;
    TModalResult ModalResult;
};

}  // namespace lithonote::ui
