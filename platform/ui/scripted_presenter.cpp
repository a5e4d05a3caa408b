/*
 * Implements a test presenter that snapshots each form as it is shown, then replays the queued
 * script against it. The builder methods only queue closures, and nothing touches a form until
 * ShowModal. ShowModal records a TFormSnapshot in shown, takes the whole queue and runs each
 * closure in order until one reports the form closed. Each closure receives the form and the
 * pending result, and returns true when the form should close. Messages are only recorded and
 * answered Ok.
 */
#include "platform/ui/scripted_presenter.h"

#include <stdexcept>

#include "platform/utf8.h"

namespace lithonote::ui {
namespace {

template <typename Control>
Control& Find(TForm& form, const std::u16string& name, TControlKind kind) {
    // Looked up by name and checked by kind, so the static_cast below only ever sees a control of
    // the asked type; a wrong name or kind surfaces as std::logic_error inside ShowModal.
    TControl* control = form.FindControl(name);
    if (control == nullptr || control->Kind() != kind) {
        throw std::logic_error("the form has no such control: " + platform::ToUtf8(name));
    }
    return static_cast<Control&>(*control);
}

TControlSnapshot SnapshotOf(const TForm& form, const TControl& control) {
    // Fields common to all kinds are filled here; the kind-specific ones start empty (item_index
    // -1, flags false, result None) and the switch fills only those its kind has.
    TControlSnapshot shot{control.Name,
                          control.Kind(),
                          control.Left,
                          control.Top,
                          control.Width,
                          control.Height,
                          control.TabOrder,
                          control.ImeOff,
                          {},
                          {},
                          -1,
                          false,
                          false,
                          TModalResult::None,
                          {}};
    switch (control.Kind()) {
        case TControlKind::Label:
            shot.text = static_cast<const TLabel&>(control).Caption;
            break;
        case TControlKind::Edit: {
            const auto& edit = static_cast<const TEdit&>(control);
            shot.text = edit.Text;
            shot.digits_only = edit.DigitsOnly;
            break;
        }
        case TControlKind::ComboBox: {
            const auto& combo = static_cast<const TComboBox&>(control);
            shot.items = combo.Items;
            shot.item_index = combo.ItemIndex;
            break;
        }
        case TControlKind::CheckBox: {
            const auto& check = static_cast<const TCheckBox&>(control);
            shot.text = check.Caption;
            shot.checked = check.Checked;
            break;
        }
        case TControlKind::Button: {
            const auto& button = static_cast<const TButton&>(control);
            shot.text = button.Caption;
            shot.modal_result = button.ModalResult;
            break;
        }
    }
    // Any kind of control can be named by a label, so this runs after the switch.
    if (const TLabel* label = form.LabelFor(control)) {
        shot.label = label->Caption;
    }
    return shot;
}

}  // namespace

const TControlSnapshot& TFormSnapshot::Control(std::u16string_view name) const {
    for (const auto& control : controls) {
        if (control.name == name) {
            return control;
        }
    }
    throw std::out_of_range("no control " + platform::ToUtf8(name));
}

TFormSnapshot SnapshotOf(const TForm& form) {
    TFormSnapshot shot{form.Caption,
                       form.ClientWidth,
                       form.ClientHeight,
                       form.Position,
                       form.DialogBorder,
                       form.FontName,
                       form.FontSize,
                       form.OwnerWindow,
                       {},
                       {}};
    for (const auto* control : form.Controls()) {
        shot.controls.push_back(SnapshotOf(form, *control));
    }
    // TabOrder() already drops negative orders and sorts, so tab_order lists names in that sorted
    // order.
    for (const auto* control : form.TabOrder()) {
        shot.tab_order.push_back(control->Name);
    }
    return shot;
}

TScriptedPresenter& TScriptedPresenter::Clear(std::u16string name) {
    // Each action captures its arguments by value, so the script outlives the strings passed in;
    // returning false keeps the form open.
    actions_.push_back([name](TForm& form, TModalResult&) {
        Find<TEdit>(form, name, TControlKind::Edit).Text.clear();
        return false;
    });
    return *this;
}

TScriptedPresenter& TScriptedPresenter::Type(std::u16string name, std::u16string text) {
    actions_.push_back([name, text](TForm& form, TModalResult&) {
        Find<TEdit>(form, name, TControlKind::Edit).Type(text);
        return false;
    });
    return *this;
}

TScriptedPresenter& TScriptedPresenter::Select(std::u16string name, std::int32_t index) {
    actions_.push_back([name, index](TForm& form, TModalResult&) {
        Find<TComboBox>(form, name, TControlKind::ComboBox).Select(index);
        return false;
    });
    return *this;
}

TScriptedPresenter& TScriptedPresenter::Check(std::u16string name, bool checked) {
    actions_.push_back([name, checked](TForm& form, TModalResult&) {
        Find<TCheckBox>(form, name, TControlKind::CheckBox).Checked = checked;
        return false;
    });
    return *this;
}

TScriptedPresenter& TScriptedPresenter::Press(std::u16string name) {
    actions_.push_back([name](TForm& form, TModalResult& result) {
        // A button whose ModalResult is None does not close the form: the script goes on, and if
        // nothing else closes it, ShowModal answers Cancel.
        result = Find<TButton>(form, name, TControlKind::Button).ModalResult;
        return result != TModalResult::None;
    });
    return *this;
}

TScriptedPresenter& TScriptedPresenter::CloseBox() {
    actions_.push_back([](TForm&, TModalResult& result) {
        result = TModalResult::Cancel;
        return true;
    });
    return *this;
}

TModalResult TScriptedPresenter::ShowModal(TForm& form) {
    // Taken before any action runs, so the snapshot shows the form as its owner set it up.
    shown.push_back(SnapshotOf(form));
    // The script is consumed by this one form: after the move, clear() puts actions_ in a known
    // empty state, so the next form shown starts with an empty script unless more is queued.
    auto actions = std::move(actions_);
    actions_.clear();
    TModalResult result = TModalResult::Cancel;
    for (auto& action : actions) {
        if (action(form, result)) {
            return result;
        }
    }
    // The script ran out without closing the form, which ends as with CloseBox.
    return TModalResult::Cancel;
}

platform::MessageBoxResult TScriptedPresenter::ShowMessage(const std::u16string& text,
                                                           const std::u16string& caption,
                                                           platform::MessageBoxKind kind) {
    messages.push_back({text, caption, kind});
    return platform::MessageBoxResult::Ok;
}

}  // namespace lithonote::ui
