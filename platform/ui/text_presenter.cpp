/*
 * Implements a terminal presenter. ShowModal prints the caption, then walks the form's tab order
 * prompting for each edit, combo box and check box as it comes, collects the buttons, and finally
 * asks for one of them. Every prompt shows the current value in brackets and reads one line
 * through ReadLine. ChoiceOf turns a 1-based number into an index for both combo entries and
 * buttons.
 */
#include "platform/ui/text_presenter.h"

#include <string>

#include "platform/utf8.h"
#include "util/text/string_to_int.h"

namespace lithonote::ui {
namespace {

std::string Utf8(std::u16string_view text) {
    return platform::ToUtf8(text);
}

std::string LabelOf(const TForm& form, const TControl& control) {
    const TLabel* label = form.LabelFor(control);
    return Utf8(label != nullptr ? label->Caption : control.Name);
}

// A 1-based choice typed by the user, as a 0-based index; nothing for other text.
std::optional<std::int32_t> ChoiceOf(const std::string& line, std::size_t count) {
    // Control characters are trimmed first; "2" with 3 entries gives index 1, while "0", "4" or
    // words give nothing.
    const auto number = TryStrToInt(TrimControls(platform::FromUtf8(line)));
    if (!number || *number < 1 || static_cast<std::size_t>(*number) > count) {
        return std::nullopt;
    }
    return *number - 1;
}

}  // namespace

bool TTextPresenter::ReadLine(std::string& line) {
    if (!std::getline(in_, line)) {
        // Ends the pending prompt's line so later output starts on its own line.
        out_ << "\n";
        return false;
    }
    // Drops the carriage return that CRLF input leaves behind.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

void TTextPresenter::AskEdit(const TForm& form, TEdit& edit) {
    out_ << LabelOf(form, edit) << " [" << Utf8(edit.Text) << "]"
         << (edit.DigitsOnly ? " (digits)" : "") << " > " << std::flush;
    std::string line;
    if (ReadLine(line) && !line.empty()) {
        // Cleared and typed again, so DigitsOnly filters the answer too: "12a3" becomes "123".
        edit.Text.clear();
        edit.Type(platform::FromUtf8(line));
    }
}

void TTextPresenter::AskComboBox(const TForm& form, TComboBox& combo) {
    out_ << LabelOf(form, combo) << ":\n";
    for (std::size_t i = 0; i < combo.Items.size(); ++i) {
        out_ << "  " << (i + 1) << ") " << Utf8(combo.Items[i])
             << (static_cast<std::int32_t>(i) == combo.ItemIndex ? "  *" : "") << "\n";
    }
    // The default is shown 1-based, or "-" when nothing is selected.
    out_ << "  number [" << (combo.ItemIndex >= 0 ? std::to_string(combo.ItemIndex + 1) : "-")
         << "] > " << std::flush;
    std::string line;
    if (ReadLine(line) && !line.empty()) {
        if (const auto choice = ChoiceOf(line, combo.Items.size())) {
            combo.Select(*choice);
        } else {
            out_ << "  (no such entry: kept)\n";
        }
    }
}

void TTextPresenter::AskCheckBox(TCheckBox& check) {
    out_ << Utf8(check.Caption) << " (y/n) [" << (check.Checked ? "y" : "n") << "] > "
         << std::flush;
    std::string line;
    if (ReadLine(line) && !line.empty()) {
        // Only the first character counts: "yes" checks, "no" unchecks, and anything else keeps
        // the box as it was.
        if (line[0] == 'y' || line[0] == 'Y') {
            check.Checked = true;
        } else if (line[0] == 'n' || line[0] == 'N') {
            check.Checked = false;
        }
    }
}

TModalResult TTextPresenter::AskButton(const std::vector<TButton*>& buttons) {
    // Asks again on any answer that is not a listed number; only a valid choice or the end of
    // input leaves the loop.
    for (;;) {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            out_ << (i == 0 ? "" : "  ") << (i + 1) << ") " << Utf8(buttons[i]->Caption);
        }
        out_ << " > " << std::flush;
        std::string line;
        if (!ReadLine(line)) {
            return TModalResult::Cancel;
        }
        if (const auto choice = ChoiceOf(line, buttons.size())) {
            return buttons[static_cast<std::size_t>(*choice)]->ModalResult;
        }
    }
}

TModalResult TTextPresenter::ShowModal(TForm& form) {
    out_ << "== " << Utf8(form.Caption) << " ==\n";
    std::vector<TButton*> buttons;
    // Labels are never prompted; a label reaches the prompts only as the name LabelOf shows for
    // the control it names.
    for (auto* control : form.TabOrder()) {
        switch (control->Kind()) {
            case TControlKind::Edit:
                AskEdit(form, static_cast<TEdit&>(*control));
                break;
            case TControlKind::ComboBox:
                AskComboBox(form, static_cast<TComboBox&>(*control));
                break;
            case TControlKind::CheckBox:
                AskCheckBox(static_cast<TCheckBox&>(*control));
                break;
            case TControlKind::Button:
                buttons.push_back(static_cast<TButton*>(control));
                break;
            case TControlKind::Label:
                break;
        }
    }
    // A form without buttons closes as Cancel without asking.
    return buttons.empty() ? TModalResult::Cancel : AskButton(buttons);
}

platform::MessageBoxResult TTextPresenter::ShowMessage(const std::u16string& text,
                                                       const std::u16string& caption,
                                                       platform::MessageBoxKind kind) {
    out_ << (caption.empty() ? "" : Utf8(caption) + ": ") << Utf8(text) << "\n";
    // Nothing is read: a confirmation is answered No and every other message Ok.
    return kind == platform::MessageBoxKind::Confirmation ? platform::MessageBoxResult::No
                                                          : platform::MessageBoxResult::Ok;
}

}  // namespace lithonote::ui
