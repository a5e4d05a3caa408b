/*
 * Plays a script as a person's session: forms report themselves through RunModal, Show and Forget,
 * which keep open_ as a stack whose back is the topmost form, and each Play method turns an action
 * into input events performed on that form. RunModal pushes its form and drains the queue until
 * that form closes or gets a modal result, so the lines after the one that opened a modal go to
 * the modal, and the outer Drain carries on with what is left. Message and ChooseFile take their
 * answers from the queues that answer and file lines fill. A control, cell, item or menu path that
 * is not found stops the run with a "line N" failure.
 */
#include "ui/script/script_session.h"

#include <algorithm>

#include "platform/utf8.h"
#include "ui/model/layout_text.h"
#include "ui/model/string_grid.h"

namespace lithonote::ui {
namespace {

using platform::MessageBoxResult;

// The items of a list control, or nothing for a control that has none.
class TItemsOf final : public TControlVisitor {
  public:
    void Visit(TLabel&) override {}
    void Visit(TEdit&) override {}
    void Visit(TComboBox& c) override { items = &c.Items; }
    void Visit(TCheckBox&) override {}
    void Visit(TButton&) override {}
    void Visit(TPanel&) override {}
    void Visit(TStatusBar&) override {}
    // A grid's list is its open drop-down editor's.
    void Visit(TStringGrid& c) override { Visit(c.Editor); }
    // Only an open combo editor has items; a closed editor or one of another kind leaves items
    // null, so choose on the grid then fails with "no item".
    void Visit(TInplaceEditor& c) override {
        if (c.Open && c.Kind == TCellEditor::Combo) {
            items = &c.Items;
        }
    }

    // Null until a visit finds a list; it points into the visited control.
    const std::vector<std::u16string>* items = nullptr;
};

// The grid a control is, or nothing.
class TGridOf final : public TControlVisitor {
  public:
    void Visit(TLabel&) override {}
    void Visit(TEdit&) override {}
    void Visit(TComboBox&) override {}
    void Visit(TCheckBox&) override {}
    void Visit(TButton&) override {}
    void Visit(TPanel&) override {}
    void Visit(TStatusBar&) override {}
    void Visit(TStringGrid& c) override { grid = &c; }
    void Visit(TInplaceEditor&) override {}

    // Null for every control kind but a grid.
    const TStringGrid* grid = nullptr;
};

}  // namespace

// Actions built by tests get consecutive line numbers from 1, as if each were one script line, so
// their failures read like a script's.
TScriptSession& TScriptSession::Queue(TScriptAction action) {
    action.line = ++next_line_;
    queue_.push_back(std::move(action));
    return *this;
}

TScriptSession& TScriptSession::Click(std::u16string control) {
    return Queue({.verb = TScriptVerb::Click, .control = std::move(control)});
}

TScriptSession& TScriptSession::Click(std::u16string control, std::int32_t col, std::int32_t row) {
    return Queue(
        {.verb = TScriptVerb::Click, .control = std::move(control), .col = col, .row = row});
}

TScriptSession& TScriptSession::Move(std::u16string control, std::int32_t col, std::int32_t row) {
    return Queue(
        {.verb = TScriptVerb::Move, .control = std::move(control), .col = col, .row = row});
}

TScriptSession& TScriptSession::Type(std::u16string text) {
    return Queue({.verb = TScriptVerb::Type, .text = std::move(text)});
}

// A key that does not parse is stored as a default TShortCut with its text kept, so PlayKey can
// stop the run with that text when the action plays.
TScriptSession& TScriptSession::Key(std::u16string key) {
    return Queue(
        {.verb = TScriptVerb::Key, .text = key, .key = ParseShortCut(key).value_or(TShortCut{})});
}

TScriptSession& TScriptSession::Choose(std::u16string control, std::u16string item) {
    return Queue(
        {.verb = TScriptVerb::Choose, .control = std::move(control), .text = std::move(item)});
}

TScriptSession& TScriptSession::Command(std::u16string captions) {
    return Queue({.verb = TScriptVerb::Command, .text = std::move(captions)});
}

TScriptSession& TScriptSession::Popup(std::u16string control, std::u16string caption) {
    return Queue(
        {.verb = TScriptVerb::Popup, .control = std::move(control), .text = std::move(caption)});
}

TScriptSession& TScriptSession::Popup(std::u16string control, std::int32_t col, std::int32_t row,
                                      std::u16string caption) {
    return Queue({.verb = TScriptVerb::Popup,
                  .control = std::move(control),
                  .text = std::move(caption),
                  .col = col,
                  .row = row});
}

TScriptSession& TScriptSession::Answer(MessageBoxResult answer) {
    return Queue({.verb = TScriptVerb::Answer, .answer = answer});
}

TScriptSession& TScriptSession::File(std::u16string path) {
    return Queue({.verb = TScriptVerb::File, .text = std::move(path)});
}

// A cancel carries no path; ChooseFile then answers false.
TScriptSession& TScriptSession::FileCancel() {
    return Queue({.verb = TScriptVerb::File, .cancel = true});
}

TScriptSession& TScriptSession::Close() {
    return Queue({.verb = TScriptVerb::Close});
}

// No form to wait for, so play goes on until the queue empties or the run stops.
void TScriptSession::Run() {
    Drain(nullptr);
}

// Given a form, play returns as soon as that form is closed or has a modal result, leaving the
// rest of the queue to the play that opened it. The check comes before each action, so the action
// that closes the form is the last one this level takes.
void TScriptSession::Drain(const TForm* until) {
    while (!stopped_ && !queue_.empty()) {
        if (until != nullptr && (!IsOpen(until) || until->ModalResult != TModalResult::None)) {
            return;
        }
        // Popped before Execute because Execute may re-enter Drain through RunModal, and the
        // nested loop must not see this action again.
        const TScriptAction action = std::move(queue_.front());
        queue_.pop_front();
        Execute(action);
    }
}

TControl* TScriptSession::ControlOf(const TScriptAction& action) {
    TControl* control = Topmost()->FindControl(action.control);
    if (control == nullptr) {
        Stop(action.line, "the form has no control " + platform::ToUtf8(action.control));
        return nullptr;
    }
    // Cells are checked only when a column is given, and only on grids. For a grid with ColCount
    // 5, click Grid 5 2 stops with "no cell 5 2 in Grid".
    if (action.col >= 0) {
        // A cell the grid lacks would take the action nowhere, and the next one elsewhere.
        TGridOf grid;
        control->Accept(grid);
        if (grid.grid != nullptr &&
            (action.col >= grid.grid->ColCount() || action.row >= grid.grid->RowCount())) {
            // Worded as the real windows' player words it.
            Stop(action.line, "no cell " + std::to_string(action.col) + " " +
                                  std::to_string(action.row) + " in " +
                                  platform::ToUtf8(action.control));
            return nullptr;
        }
    }
    return control;
}

// Without an output stream, show does nothing.
void TScriptSession::PlayShow(const TScriptAction& /*action*/) {
    if (out_ != nullptr) {
        *out_ << LayoutText(*Topmost());
    }
}

// Only the close box is pressed; whether the form then closes is up to the form's own handling.
void TScriptSession::PlayClose(const TScriptAction& /*action*/) {
    Topmost()->Perform({.kind = TInputKind::CloseBox});
}

void TScriptSession::PlayType(const TScriptAction& action) {
    Topmost()->Perform({.kind = TInputKind::Text, .text = action.text});
}

// A key that failed to parse stops here, at play time, not when the line was read.
void TScriptSession::PlayKey(const TScriptAction& action) {
    if (action.key.Empty()) {
        Stop(action.line, "not a key: " + platform::ToUtf8(action.text));
        return;
    }
    Topmost()->Perform(
        {.kind = TInputKind::KeyDown, .key = action.key.key, .shift = action.key.shift});
}

// A form without a menu stops the run the same way as a path its menu lacks.
void TScriptSession::PlayCommand(const TScriptAction& action) {
    TForm& form = *Topmost();
    TMenuItem* item =
        form.Menu != nullptr ? form.Menu->FindPath(CaptionPath(action.text)) : nullptr;
    if (item == nullptr) {
        Stop(action.line, "the form has no menu command " + platform::ToUtf8(action.text));
        return;
    }
    form.Perform({.kind = TInputKind::MenuItem, .item = item});
}

// The form is taken before the press because the press can close it. The release goes to the same
// form only while it is still open.
void TScriptSession::PlayClick(const TScriptAction& action) {
    TForm& form = *Topmost();
    TControl* control = ControlOf(action);
    if (control == nullptr) {
        return;
    }
    TInputEvent event{
        .kind = TInputKind::MouseDown, .control = control, .col = action.col, .row = action.row};
    form.Perform(event);
    if (IsOpen(&form)) {
        event.kind = TInputKind::MouseUp;
        form.Perform(event);
    }
}

void TScriptSession::PlayMove(const TScriptAction& action) {
    if (TControl* control = ControlOf(action)) {
        Topmost()->Perform({.kind = TInputKind::MouseMove,
                            .control = control,
                            .col = action.col,
                            .row = action.row});
    }
}

// The control must exist before its items are looked for; ControlOf has already stopped the run
// when it does not.
void TScriptSession::PlayChoose(const TScriptAction& action) {
    TControl* control = ControlOf(action);
    if (control == nullptr) {
        return;
    }
    TItemsOf items;
    control->Accept(items);
    const auto* list = items.items;
    // The default iterator is never compared, since a null list is tested first.
    const auto found = list != nullptr ? std::find(list->begin(), list->end(), action.text)
                                       : std::vector<std::u16string>::const_iterator();
    if (list == nullptr || found == list->end()) {
        Stop(action.line, "no item " + platform::ToUtf8(action.text) + " in " +
                              platform::ToUtf8(action.control));
        return;
    }
    // The event carries the item's index, not its text; with duplicates the first match wins.
    // Items {"A", "B", "C"} and choose "B" give index 1.
    Topmost()->Perform({.kind = TInputKind::Choose,
                        .control = control,
                        .index = static_cast<std::int32_t>(found - list->begin())});
}

// The context menu input goes first and the item is looked up only if the form survived it. The
// control's PopupMenu is read after that input, so a handler that sets it while the menu opens
// still counts.
void TScriptSession::PlayPopup(const TScriptAction& action) {
    TForm& form = *Topmost();
    TControl* control = ControlOf(action);
    if (control == nullptr) {
        return;
    }
    form.Perform({.kind = TInputKind::ContextMenu,
                  .control = control,
                  .button = TMouseButton::Right,
                  .col = action.col,
                  .row = action.row});
    TPopupMenu* popup = IsOpen(&form) ? control->PopupMenu : nullptr;
    TMenuItem* item = popup != nullptr ? popup->FindPath(CaptionPath(action.text)) : nullptr;
    if (item == nullptr) {
        Stop(action.line, "no context menu item " + platform::ToUtf8(action.text) + " on " +
                              platform::ToUtf8(action.control));
        return;
    }
    form.Perform({.kind = TInputKind::MenuItem, .item = item});
}

// The amount travels in the event's index field, along with its unit and direction.
void TScriptSession::PlayScroll(const TScriptAction& action) {
    if (TControl* control = ControlOf(action)) {
        Topmost()->Perform({.kind = TInputKind::Scroll,
                            .control = control,
                            .index = action.amount,
                            .scroll_by = action.scroll_by,
                            .horizontal = action.horizontal});
    }
}

// A drag works in pixels of the control's client area, not in cells: the press is at from, the
// move and the release at to.
void TScriptSession::PlayDrag(const TScriptAction& action) {
    TForm& form = *Topmost();
    TControl* control = ControlOf(action);
    if (control == nullptr) {
        return;
    }
    TInputEvent event{
        .kind = TInputKind::MouseDown, .control = control, .x = action.from.x, .y = action.from.y};
    form.Perform(event);
    event.x = action.to.x;
    event.y = action.to.y;
    // The move and the release share the press's event with only the kind and point changed.
    for (const TInputKind kind : {TInputKind::MouseMove, TInputKind::MouseUp}) {
        // A form the press or the move closed takes nothing more.
        if (!IsOpen(&form)) {
            return;
        }
        event.kind = kind;
        form.Perform(event);
    }
}

// A linear search; open_ holds only the forms currently open.
bool TScriptSession::IsOpen(const TForm* form) const {
    return std::find(open_.begin(), open_.end(), form) != open_.end();
}

// The layout is captured now, so it shows the form as it was when shown, not as later actions
// leave it.
void TScriptSession::Record(TForm& form) {
    shown.push_back({form.Name, form.Caption, LayoutText(form), form.OwnerWindow});
}

// The form becomes topmost and takes the queued actions until it closes or gets a modal result. It
// is not taken off open_ here; Forget does that. The result is always Cancel, whatever the form's
// ModalResult.
TModalResult LN_CDECL TScriptSession::RunModal(TForm& form) {
    open_.push_back(&form);
    Record(form);
    Drain(&form);
    // A stopped run leaves the form as it is; a form that is already closed or has a result is not
    // touched again.
    if (!stopped_ && IsOpen(&form) && form.ModalResult == TModalResult::None) {
        // The script has nothing more for the form: the person closes it.
        form.Perform({.kind = TInputKind::CloseBox});
    }
    return TModalResult::Cancel;
}

// A form shown again is not pushed twice and keeps its place in the stack, but it is recorded each
// time. Nothing is drained here; the caller's Drain keeps feeding actions to whichever form is
// topmost.
void LN_CDECL TScriptSession::Show(TForm& form) {
    if (!IsOpen(&form)) {
        open_.push_back(&form);
    }
    Record(form);
}

// Removes every entry for the form, wherever it is in the stack, so a form below the top can go
// without disturbing the others.
void LN_CDECL TScriptSession::Forget(TForm& form) {
    open_.erase(std::remove(open_.begin(), open_.end(), &form), open_.end());
}

// Changes need no redraw in a scripted session.
void LN_CDECL TScriptSession::Changed(TForm& /*form*/, TControl* /*control*/) {}

// Each box is recorded and printed before it is answered. A confirmation with nothing queued stops
// the run at the line being played and is answered No.
MessageBoxResult LN_CDECL TScriptSession::Message(const TMessageRequest& request) {
    messages.push_back(request);
    if (out_ != nullptr) {
        *out_ << "message: " << platform::ToUtf8(request.Text) << "\n" << std::flush;
    }
    const auto answer = answers_.Box(request.Kind == platform::MessageBoxKind::Confirmation);
    if (!answer) {
        Stop(line_, "a confirmation with no answer: " + platform::ToUtf8(request.Text));
        return MessageBoxResult::No;
    }
    return *answer;
}

// False both when nothing is queued, which also stops the run, and when the script cancelled; only
// a path sets FileName and answers true.
bool LN_CDECL TScriptSession::ChooseFile(TFileDialog& dialog) {
    std::optional<std::u16string> answer;
    if (!answers_.File(answer)) {
        Stop(line_, "a file dialog with no answer");
        return false;
    }
    if (!answer) {
        return false;
    }
    dialog.FileName = *answer;
    return true;
}

}  // namespace lithonote::ui
