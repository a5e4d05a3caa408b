/*
 * Presents the editor's forms on a terminal. RunModal prints the caption and visits each control
 * in tab order with TAsker. TAsker prompts for edits, combo choices and check boxes, turns each
 * answer into input events on the form, and collects buttons to ask for last. Once input ends,
 * every later read fails, so the remaining prompts change nothing and the form is closed through
 * its close box. Messages and file dialogs are answered through the same streams.
 */
#include "host/text_presenter.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/utf8.h"
#include "ui/model/layout_text.h"
#include "ui/model/string_grid.h"
#include "util/text/string_to_int.h"

namespace lithonote::host {
namespace {

using ui::TInputEvent;
using ui::TInputKind;

std::string Utf8(std::u16string_view text) {
    return platform::ToUtf8(text);
}

std::string LabelOf(const ui::TForm& form, const ui::TControl& control) {
    const ui::TLabel* label = form.LabelFor(control);
    return Utf8(label != nullptr ? label->Caption : control.Name);
}

// A 1-based choice typed by the user, as a 0-based index; nothing for other text.
std::optional<std::int32_t> ChoiceOf(const std::string& line, std::size_t count) {
    const auto number = TryStrToInt(TrimControls(platform::FromUtf8(line)));
    if (!number || *number < 1 || static_cast<std::size_t>(*number) > count) {
        return std::nullopt;
    }
    return *number - 1;
}

// A click is a mouse down followed by a mouse up on the same control.
void ClickOn(ui::TForm& form, ui::TControl& control) {
    form.Perform({.kind = TInputKind::MouseDown, .control = &control});
    form.Perform({.kind = TInputKind::MouseUp, .control = &control});
}

// Asks for each control in tab order as it is visited; buttons are asked for last.
class TAsker final : public ui::TControlVisitor {
  public:
    TAsker(TTextPresenter& presenter, ui::TForm& form) : presenter_(presenter), form_(form) {}

    void Visit(ui::TLabel&) override {}
    void Visit(ui::TPanel&) override {}
    void Visit(ui::TStatusBar&) override {}
    // Grids are edited through scripts, not prompts.
    void Visit(ui::TStringGrid&) override {}
    void Visit(ui::TInplaceEditor&) override {}
    // An empty line keeps the text. Otherwise the edit is clicked, Ctrl+A selects its whole text,
    // and the typed line replaces it.
    void Visit(ui::TEdit& edit) override {
        Out() << LabelOf(form_, edit) << " [" << Utf8(edit.Text) << "]"
              << (edit.DigitsOnly ? " (digits)" : "") << " > " << std::flush;
        std::string line;
        if (Read(line) && !line.empty()) {
            ClickOn(form_, edit);
            form_.Perform({.kind = TInputKind::KeyDown,
                           .control = &edit,
                           .key = ui::TKey::A,
                           .shift = ui::TShiftState::Ctrl});
            form_.Perform({.kind = TInputKind::Text, .text = platform::FromUtf8(line)});
        }
    }
    // An empty line keeps the current choice, and a number out of range keeps it with a note. The
    // asterisk marks the current entry.
    void Visit(ui::TComboBox& combo) override {
        Out() << LabelOf(form_, combo) << ":\n";
        for (std::size_t i = 0; i < combo.Items.size(); ++i) {
            Out() << "  " << (i + 1) << ") " << Utf8(combo.Items[i])
                  << (static_cast<std::int32_t>(i) == combo.ItemIndex ? "  *" : "") << "\n";
        }
        Out() << "  number [" << (combo.ItemIndex >= 0 ? std::to_string(combo.ItemIndex + 1) : "-")
              << "] > " << std::flush;
        std::string line;
        if (Read(line) && !line.empty()) {
            if (const auto choice = ChoiceOf(line, combo.Items.size())) {
                form_.Perform({.kind = TInputKind::Choose, .control = &combo, .index = *choice});
            } else {
                Out() << "  (no such entry: kept)\n";
            }
        }
    }
    // Only the first character counts. A click is sent only when the answer differs from the box's
    // state, because a click toggles it; any other answer keeps the state.
    void Visit(ui::TCheckBox& check) override {
        Out() << Utf8(check.Caption) << " (y/n) [" << (check.Checked ? "y" : "n") << "] > "
              << std::flush;
        std::string line;
        if (Read(line) && !line.empty()) {
            const bool yes = line[0] == 'y' || line[0] == 'Y';
            const bool no = line[0] == 'n' || line[0] == 'N';
            if ((yes && !check.Checked) || (no && check.Checked)) {
                ClickOn(form_, check);
            }
        }
    }
    // Buttons are not asked for during the visit; AskButton offers them after every other control.
    void Visit(ui::TButton& button) override { buttons.push_back(&button); }

    // Asks which button closes the form and clicks it; false at the end of input.
    bool AskButton() {
        // The buttons are offered again after any line that is not a valid number, even an empty
        // one. Only the end of input leaves without a click.
        for (;;) {
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                Out() << (i == 0 ? "" : "  ") << (i + 1) << ") " << Utf8(buttons[i]->Caption);
            }
            Out() << " > " << std::flush;
            std::string line;
            if (!Read(line)) {
                return false;
            }
            if (const auto choice = ChoiceOf(line, buttons.size())) {
                ClickOn(form_, *buttons[static_cast<std::size_t>(*choice)]);
                return true;
            }
        }
    }

    // Set by the first failed read; from then on Read fails without touching the stream.
    bool ended = false;
    std::vector<ui::TButton*> buttons;

  private:
    std::ostream& Out() { return presenter_.Out(); }
    bool Read(std::string& line) {
        if (ended || !presenter_.ReadLine(line)) {
            ended = true;
            return false;
        }
        return true;
    }

    TTextPresenter& presenter_;
    ui::TForm& form_;
};

}  // namespace

// At end of input a newline is printed, so the next output starts on a fresh line. One trailing CR
// is removed, so CRLF input reads like LF input.
bool TTextPresenter::ReadLine(std::string& line) {
    if (!std::getline(in_, line)) {
        out_ << "\n";
        return false;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

// Returns Cancel in every case. The form is closed through its close box when input has ended,
// when it has no buttons, or when no button was chosen.
ui::TModalResult LN_CDECL TTextPresenter::RunModal(ui::TForm& form) {
    out_ << "== " << Utf8(form.Caption) << " ==\n";
    TAsker asker(*this, form);
    for (auto* control : form.TabOrder()) {
        control->Accept(asker);
    }
    if (asker.ended || asker.buttons.empty() || !asker.AskButton()) {
        form.Perform({.kind = TInputKind::CloseBox});
    }
    return ui::TModalResult::Cancel;
}

void LN_CDECL TTextPresenter::Show(ui::TForm& form) {
    out_ << ui::LayoutText(form);
}

// No input is read: a confirmation is answered No, and any other kind Ok.
platform::MessageBoxResult LN_CDECL TTextPresenter::Message(const ui::TMessageRequest& request) {
    out_ << (request.Caption.empty() ? "" : Utf8(request.Caption) + ": ") << Utf8(request.Text)
         << "\n";
    return request.Kind == platform::MessageBoxKind::Confirmation ? platform::MessageBoxResult::No
                                                                  : platform::MessageBoxResult::Ok;
}

// An empty line or the end of input cancels the dialog and leaves FileName as it was.
bool LN_CDECL TTextPresenter::ChooseFile(ui::TFileDialog& dialog) {
    out_ << (dialog.Title.empty() ? "file" : Utf8(dialog.Title)) << " [" << Utf8(dialog.FileName)
         << "] > " << std::flush;
    std::string line;
    if (!ReadLine(line) || line.empty()) {
        return false;
    }
    dialog.FileName = platform::FromUtf8(line);
    return true;
}

}  // namespace lithonote::host
