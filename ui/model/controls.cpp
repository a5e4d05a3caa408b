/*
 * Gives the control models their behaviour: base TControl handlers that only run the matching
 * event, TTextState's caret and selection editing, and the edit box, combo box, check box and
 * button built on them. A text box's key goes first to TextCommandOfKey. Clipboard keys become the
 * control's EditCommand, which uses RunTextCommand and the clipboard of the form's presenter.
 * Other keys go to TTextState::EditKey. Changed hands the control to its form, when it has one.
 */
#include "ui/model/controls.h"

#include <algorithm>

#include "ui/model/form.h"
#include "ui/model/presenter.h"

namespace lithonote::ui {
namespace {

// Narrows the size to int32 so it can be clamped against the signed SelStart and SelLength.
std::int32_t Length(const std::u16string& text) {
    return static_cast<std::int32_t>(text.size());
}

// A single-line box takes the first line of what is pasted.
std::u16string FirstLine(const std::u16string& text) {
    // With no line break, find_first_of gives npos and substr keeps the whole text. "12\r\n34"
    // gives "12".
    return text.substr(0, text.find_first_of(u"\r\n"));
}

// Drops non-digits rather than refusing the text, so "1,234" gives "1234". Only ASCII 0 to 9
// count.
std::u16string DigitsOf(std::u16string_view text) {
    std::u16string digits;
    for (const char16_t c : text) {
        if (c >= u'0' && c <= u'9') {
            digits.push_back(c);
        }
    }
    return digits;
}

}  // namespace

// Clipboard keys of an edit box: Ctrl+C/X/V/A and their older Insert and Delete forms.
std::optional<TEditCommand> TextCommandOfKey(TKey key, TShiftState shift) {
    // The state is compared with ==, not Has, so Ctrl must be the whole state. Any other key with
    // Ctrl gives nothing, without checking the Shift forms below.
    if (shift == TShiftState::Ctrl) {
        if (key == LetterKey(u'A')) {
            return TEditCommand::SelectAll;
        }
        if (key == LetterKey(u'C') || key == TKey::Insert) {
            return TEditCommand::Copy;
        }
        if (key == LetterKey(u'X')) {
            return TEditCommand::Cut;
        }
        if (key == LetterKey(u'V')) {
            return TEditCommand::Paste;
        }
        return std::nullopt;
    }
    if (shift == TShiftState::Shift && key == TKey::Delete) {
        return TEditCommand::Cut;
    }
    if (shift == TShiftState::Shift && key == TKey::Insert) {
        return TEditCommand::Paste;
    }
    return std::nullopt;
}

void NotifyChange(TControl& control) {
    // OnChange runs before the form hears of the change through Changed.
    if (control.OnChange) {
        control.OnChange(control);
    }
    control.Changed();
}

bool RunTextCommand(TControl& control, TTextState& state, TEditCommand command, bool digits_only) {
    switch (command) {
        case TEditCommand::SelectAll:
            state.SelectAll();
            control.Changed();
            return true;
        case TEditCommand::Copy:
            // Copy with nothing selected leaves the clipboard as it was, but still reports the
            // command as handled.
            if (state.SelLength > 0) {
                control.Clipboard().SetText(state.SelText());
            }
            return true;
        case TEditCommand::Cut:
        case TEditCommand::Delete:
            // Cutting or deleting an empty selection changes nothing and runs no event.
            if (state.SelLength > 0) {
                if (command == TEditCommand::Cut) {
                    control.Clipboard().SetText(state.SelText());
                }
                state.ReplaceSelection(u"");
                NotifyChange(control);
            }
            return true;
        case TEditCommand::Paste: {
            // Paste always notifies, even when the clipboard is empty; then it only deletes the
            // selection.
            const std::u16string pasted = FirstLine(control.Clipboard().Text());
            state.ReplaceSelection(digits_only ? DigitsOf(pasted) : pasted);
            NotifyChange(control);
            return true;
        }
    }
    return false;
}

bool TextBoxKey(TControl& control, TTextState& state, TKey key, TShiftState shift, bool& changed) {
    changed = false;
    // A clipboard key answers with the control's EditCommand, which is false for a DropDownList
    // combo. `changed` stays false because those commands run their own events.
    if (const auto command = TextCommandOfKey(key, shift)) {
        return control.EditCommand(*command);
    }
    // The copy lets a key that only moves the caret report that the text did not change.
    const std::u16string before = state.Text;
    if (!state.EditKey(key, shift)) {
        return false;
    }
    changed = state.Text != before;
    return true;
}

bool TControl::KeyDown(TKey /*key*/, TShiftState /*shift*/) {
    return false;
}

void TControl::TypeText(std::u16string_view /*text*/) {}

void TControl::MouseDown(const TInputEvent& event) {
    if (OnMouseDown) {
        OnMouseDown(*this, event);
    }
}

void TControl::MouseMove(const TInputEvent& event) {
    if (OnMouseMove) {
        OnMouseMove(*this, event);
    }
}

void TControl::MouseUp(const TInputEvent& event) {
    if (OnMouseUp) {
        OnMouseUp(*this, event);
    }
}

void TControl::Choose(std::int32_t /*index*/) {}

bool TControl::EditCommand(TEditCommand /*command*/) {
    return false;
}

void TControl::Entered(bool /*by_keyboard*/) {}

void TControl::Changed() {
    if (form_ != nullptr) {
        form_->Changed(this);
    }
}

platform::TClipboard& TControl::Clipboard() const {
    // A control that has not joined a form falls back to the system clipboard.
    return form_ != nullptr ? form_->Presenter().Clipboard() : platform::SystemClipboard();
}

std::u16string TControl::PressKeys(std::u16string_view text) {
    std::u16string kept;
    for (char16_t c : text) {
        if (OnKeyPress) {
            // The handler gets the character by reference: 0 drops it, and any other value
            // replaces it.
            OnKeyPress(*this, c);
        }
        if (c != u'\0') {
            kept.push_back(c);
        }
    }
    return kept;
}

void TLabel::Accept(TControlVisitor& visitor) {
    visitor.Visit(*this);
}

std::u16string TTextState::SelText() const {
    // substr limits the length itself, so a SelLength past the end stops at the end. A negative
    // length gives an empty text.
    const auto start = static_cast<std::size_t>(std::clamp(SelStart, 0, Length(Text)));
    return Text.substr(start, static_cast<std::size_t>(std::max(SelLength, 0)));
}

void TTextState::SelectAll() {
    SelStart = 0;
    SelLength = Length(Text);
    CaretAtStart = false;
}

void TTextState::ReplaceSelection(std::u16string_view text) {
    const std::int32_t start = std::clamp(SelStart, 0, Length(Text));
    // Both clamps keep replace in range. With "abc", SelStart 2 and SelLength 5, the length
    // becomes 1, so "c" is replaced and the caret lands at 2 plus the new text's size.
    const std::int32_t length = std::clamp(SelLength, 0, Length(Text) - start);
    Text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(length), text);
    SelStart = start + static_cast<std::int32_t>(text.size());
    SelLength = 0;
    CaretAtStart = false;
}

bool TTextState::EditKey(TKey key, TShiftState shift) {
    const std::int32_t size = Length(Text);
    const std::int32_t start = std::clamp(SelStart, 0, size);
    const std::int32_t end = std::clamp(start + SelLength, start, size);
    // With "hello", SelStart 1, SelLength 3 and CaretAtStart false: start is 1, end is 4, the
    // caret is 4 and the anchor is 1.
    const std::int32_t caret = CaretAtStart ? start : end;
    const std::int32_t anchor = CaretAtStart ? end : start;
    const bool extend = Has(shift, TShiftState::Shift);
    std::int32_t to = caret;
    switch (key) {
        case TKey::Home:
            to = 0;
            break;
        case TKey::End:
            to = size;
            break;
        case TKey::Left:
            // Without Shift, Left on a selection collapses it to its start instead of moving one
            // further. In the example above, plain Left leaves the caret at 1.
            to = !extend && start != end ? start : std::max(caret - 1, 0);
            break;
        case TKey::Right:
            to = !extend && start != end ? end : std::min(caret + 1, size);
            break;
        case TKey::Backspace:
        case TKey::Delete:
            // With no selection, one unit beside the caret is selected first. Backspace at 0 or
            // Delete at the end selects nothing, yet the key still counts as used.
            if (start == end) {
                const std::int32_t from = key == TKey::Backspace ? std::max(start - 1, 0) : start;
                const std::int32_t upto =
                    key == TKey::Backspace ? start : std::min(start + 1, size);
                SelStart = from;
                SelLength = upto - from;
            }
            ReplaceSelection(u"");
            return true;
        default:
            return false;
    }
    // Without Shift, from equals to and the selection collapses. In the example, Shift+Left makes
    // to 3 and from 1, giving SelStart 1, SelLength 2 and CaretAtStart false.
    const std::int32_t from = extend ? anchor : to;
    SelStart = std::min(from, to);
    SelLength = std::max(from, to) - SelStart;
    CaretAtStart = to < from;
    return true;
}

void TEdit::Accept(TControlVisitor& visitor) {
    visitor.Visit(*this);
}

bool TEdit::KeyDown(TKey key, TShiftState shift) {
    bool changed = false;
    if (!TextBoxKey(*this, *this, key, shift, changed)) {
        return false;
    }
    // Only caret and deletion keys that changed the text reach here; clipboard commands have
    // already run OnChange themselves.
    if (changed) {
        Fire(OnChange);
    }
    return true;
}

void TEdit::TypeText(std::u16string_view text) {
    const std::u16string typed = PressKeys(text);
    // OnChange runs even when the filtering leaves nothing to insert.
    ReplaceSelection(DigitsOnly ? DigitsOf(typed) : typed);
    Fire(OnChange);
}

void TEdit::MouseDown(const TInputEvent& event) {
    // A click drops the selection and puts the caret at the end of the text before OnMouseDown
    // runs.
    SelStart = Length(Text);
    SelLength = 0;
    TControl::MouseDown(event);
}

void TEdit::Entered(bool by_keyboard) {
    // Only Tab selects everything; a click leaves the caret where MouseDown put it.
    if (by_keyboard) {
        SelectAll();
    }
}

bool TEdit::EditCommand(TEditCommand command) {
    return RunTextCommand(*this, *this, command, DigitsOnly);
}

void TEdit::SetText(std::u16string text) {
    Text = std::move(text);
    SelStart = 0;
    SelLength = 0;
    // Unlike typing, this runs both OnChange and Changed.
    Fire(OnChange);
    Changed();
}

void TComboBox::Accept(TControlVisitor& visitor) {
    visitor.Visit(*this);
}

bool TComboBox::KeyDown(TKey key, TShiftState shift) {
    if (key == TKey::Up || key == TKey::Down) {
        const std::int32_t count = static_cast<std::int32_t>(Items.size());
        if (count > 0) {
            const std::int32_t step = key == TKey::Up ? -1 : 1;
            // Up and Down work in both styles and are used even on an empty list. With no item
            // selected, either key picks item 0. With three items and ItemIndex 2, Down clamps 3
            // back to 2.
            Choose(std::clamp(ItemIndex < 0 ? 0 : ItemIndex + step, 0, count - 1));
        }
        return true;
    }
    // A DropDownList has no text of its own, so it has no use for other keys.
    if (Style == TComboStyle::DropDownList) {
        return false;
    }
    bool changed = false;
    if (!TextBoxKey(*this, *this, key, shift, changed)) {
        return false;
    }
    if (changed) {
        // Typed text is treated as matching no item, even when it equals an item's text.
        ItemIndex = -1;
        Fire(OnChange);
    }
    return true;
}

void TComboBox::TypeText(std::u16string_view text) {
    if (Style == TComboStyle::DropDownList) {
        return;
    }
    // Unlike TEdit, no digits filter applies.
    ReplaceSelection(PressKeys(text));
    ItemIndex = -1;
    Fire(OnChange);
}

void TComboBox::Choose(std::int32_t index) {
    // Choose is input, so it adds OnChange; Select alone only calls Changed.
    Select(index);
    Fire(OnChange);
}

bool TComboBox::EditCommand(TEditCommand command) {
    if (Style == TComboStyle::DropDownList) {
        return false;
    }
    return RunTextCommand(*this, *this, command, false);
}

void TComboBox::Select(std::int32_t index) {
    // An index out of range gives -1 and an empty text.
    ItemIndex = index >= 0 && static_cast<std::size_t>(index) < Items.size() ? index : -1;
    Text = ItemIndex >= 0 ? Items[static_cast<std::size_t>(ItemIndex)] : std::u16string();
    SelectAll();
    Changed();
}

void TCheckBox::Accept(TControlVisitor& visitor) {
    visitor.Visit(*this);
}

void TCheckBox::Press() {
    // The mark flips first, so OnClick sees the new state.
    Checked = !Checked;
    Fire(OnClick);
}

void TButton::Accept(TControlVisitor& visitor) {
    visitor.Visit(*this);
}

void TButton::Press() {
    Fire(OnClick);
    // OnClick runs before the form's ModalResult is set, and a button whose result is None leaves
    // it alone.
    if (ModalResult != TModalResult::None && Form() != nullptr) {
        Form()->ModalResult = ModalResult;
    }
}

bool TPressable::KeyDown(TKey key, TShiftState /*shift*/) {
    // Space presses any pressable, but Enter only when PressedByEnter is set, as TButton does.
    // Shift is ignored.
    if (key != TKey::Space && !(PressedByEnter && key == TKey::Enter)) {
        return false;
    }
    Press();
    return true;
}

void TPressable::MouseUp(const TInputEvent& event) {
    // OnMouseUp runs first, and only the left button then presses the control.
    TControl::MouseUp(event);
    if (event.button == TMouseButton::Left) {
        Press();
    }
}

void TPanel::Accept(TControlVisitor& visitor) {
    visitor.Visit(*this);
}

void TStatusBar::Accept(TControlVisitor& visitor) {
    visitor.Visit(*this);
}

}  // namespace lithonote::ui
