#include "ui/script/script_session.h"

#include <algorithm>
#include <sstream>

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
    void Visit(TInplaceEditor& c) override {
        if (c.Open && c.Kind == TCellEditor::Combo) {
            items = &c.Items;
        }
    }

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

    const TStringGrid* grid = nullptr;
};

// The first blank-separated word of the text, removed from it.
std::string TakeWord(std::string& text) {
    const auto start = text.find_first_not_of(' ');
    if (start == std::string::npos) {
        text.clear();
        return {};
    }
    const auto end = text.find(' ', start);
    std::string word = text.substr(start, end == std::string::npos ? end : end - start);
    text = end == std::string::npos ? std::string() : text.substr(end + 1);
    return word;
}

bool ParseNumber(const std::string& text, std::int32_t& number) {
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    number = std::stoi(text);
    return true;
}

// "COL ROW " at the start of the text, taken when both are numbers and something follows
// (or, with nothing to follow, when rest_optional).
bool TakeCell(std::string& text, std::int32_t& col, std::int32_t& row, bool rest_optional) {
    std::string copy = text;
    const std::string a = TakeWord(copy);
    const std::string b = TakeWord(copy);
    if (!ParseNumber(a, col) || !ParseNumber(b, row) || (!rest_optional && copy.empty())) {
        col = row = -1;
        return false;
    }
    text = copy;
    return true;
}

// Empty when the line parses; otherwise why not.
std::string ParseLine(const std::string& line, int number,
                      const std::vector<std::string>& host_words, TScriptAction& action) {
    std::string rest = line;
    action.word = TakeWord(rest);
    action.line = number;
    const std::string& word = action.word;
    if (std::find(host_words.begin(), host_words.end(), word) != host_words.end()) {
        action.text = platform::FromUtf8(rest);
        return {};
    }
    if (word == "type") {
        action.text = platform::FromUtf8(rest);
        return {};
    }
    if (word == "close" || word == "show") {
        return rest.find_first_not_of(' ') == std::string::npos ? "" : word + " takes nothing";
    }
    if (word == "key") {
        action.text = platform::FromUtf8(TakeWord(rest));
        if (!ParseShortCut(action.text) || !TakeWord(rest).empty()) {
            return "not a key: " + platform::ToUtf8(action.text);
        }
        return {};
    }
    if (word == "answer") {
        const std::string answer = TakeWord(rest);
        if (answer != "yes" && answer != "no" && answer != "ok" && answer != "cancel") {
            return "answer yes, no, ok or cancel";
        }
        action.text = platform::FromUtf8(answer);
        return {};
    }
    if (word == "file") {
        if (rest.empty()) {
            return "file needs a path or cancel";
        }
        action.text = platform::FromUtf8(rest);
        return {};
    }
    if (word == "command") {
        if (rest.empty()) {
            return "command needs a caption path";
        }
        action.text = platform::FromUtf8(rest);
        return {};
    }
    if (word == "click" || word == "move" || word == "choose" || word == "popup") {
        action.control = platform::FromUtf8(TakeWord(rest));
        if (action.control.empty()) {
            return word + " needs a control";
        }
        if (word == "click" || word == "move") {
            if (!rest.empty() && !TakeCell(rest, action.col, action.row, true)) {
                return word + ": the cell is two numbers, COL ROW";
            }
            if (!TakeWord(rest).empty()) {
                return word + ": too much on the line";
            }
            if (word == "move" && action.col < 0) {
                return "move needs a cell, COL ROW";
            }
            return {};
        }
        if (word == "popup") {
            TakeCell(rest, action.col, action.row, false);
        }
        if (rest.empty()) {
            return word + " needs " + (word == "choose" ? "an item" : "a caption");
        }
        action.text = platform::FromUtf8(rest);
        return {};
    }
    return "not understood: " + line;
}

}  // namespace

bool TScriptAnswers::Queue(const TScriptAction& action) {
    const std::u16string& text = action.text;
    if (action.word == "answer") {
        boxes_.push_back(text == u"yes"      ? MessageBoxResult::Yes
                         : text == u"no"     ? MessageBoxResult::No
                         : text == u"cancel" ? MessageBoxResult::Cancel
                                             : MessageBoxResult::Ok);
        return true;
    }
    if (action.word == "file") {
        files_.push_back(text == u"cancel" ? std::nullopt : std::optional<std::u16string>(text));
        return true;
    }
    return false;
}

std::optional<MessageBoxResult> TScriptAnswers::Box(bool confirmation) {
    if (!confirmation) {
        if (!boxes_.empty() && boxes_.front() == MessageBoxResult::Ok) {
            boxes_.pop_front();
        }
        return MessageBoxResult::Ok;
    }
    if (boxes_.empty()) {
        return std::nullopt;
    }
    const MessageBoxResult answer = boxes_.front();
    boxes_.pop_front();
    return answer;
}

bool TScriptAnswers::File(std::optional<std::u16string>& answer) {
    if (files_.empty()) {
        return false;
    }
    answer = std::move(files_.front());
    files_.pop_front();
    return true;
}

std::vector<std::u16string> CaptionPath(const std::u16string& path) {
    std::vector<std::u16string> parts;
    std::size_t start = 0;
    for (std::size_t slash; (slash = path.find(u'/', start)) != std::u16string::npos;) {
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    parts.push_back(path.substr(start));
    return parts;
}

std::vector<std::string> TScriptWords::Names() const {
    std::vector<std::string> names;
    for (const auto& [word, handler] : handlers_) {
        names.push_back(word);
    }
    return names;
}

bool TScriptWords::Run(const TScriptAction& action, std::string& reason) const {
    return handlers_.at(action.word)(action.text, reason);
}

bool TScriptSession::Load(std::string_view script) {
    std::vector<TAction> actions;
    std::string failure;
    if (!ParseScript(script, words_.Names(), actions, failure)) {
        if (!stopped_) {
            stopped_ = true;
            failure_ = failure;
        }
        queue_.clear();
        return false;
    }
    for (auto& action : actions) {
        queue_.push_back(std::move(action));
    }
    return true;
}

bool CheckScriptText(std::string_view script, std::string& failure) {
    int number = 0;
    for (std::string_view rest = script; !rest.empty() || number == 0;) {
        ++number;
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!platform::IsUtf8(line) || line.find('\0') != std::string_view::npos) {
            failure =
                "line " + std::to_string(number) + ": not UTF-8 text (save the script as UTF-8)";
            return false;
        }
    }
    return true;
}

bool TScriptSession::ParseScript(std::string_view script,
                                 const std::vector<std::string>& host_words,
                                 std::vector<TScriptAction>& actions, std::string& failure) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (script.starts_with(kByteOrderMark)) {
        script.remove_prefix(kByteOrderMark.size());
    }
    if (!CheckScriptText(script, failure)) {
        return false;
    }
    std::istringstream lines{std::string(script)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') {
            continue;
        }
        TScriptAction action;
        if (const std::string error = ParseLine(line.substr(start), number, host_words, action);
            !error.empty()) {
            failure = "line " + std::to_string(number) + ": " + error;
            return false;
        }
        actions.push_back(std::move(action));
    }
    return true;
}

TScriptSession& TScriptSession::Queue(TAction action) {
    action.line = ++next_line_;
    queue_.push_back(std::move(action));
    return *this;
}

TScriptSession& TScriptSession::Click(std::u16string control) {
    return Queue({"click", std::move(control), {}});
}

TScriptSession& TScriptSession::Click(std::u16string control, std::int32_t col, std::int32_t row) {
    return Queue({"click", std::move(control), {}, col, row});
}

TScriptSession& TScriptSession::Move(std::u16string control, std::int32_t col, std::int32_t row) {
    return Queue({"move", std::move(control), {}, col, row});
}

TScriptSession& TScriptSession::Type(std::u16string text) {
    return Queue({"type", {}, std::move(text)});
}

TScriptSession& TScriptSession::Key(std::u16string key) {
    return Queue({"key", {}, std::move(key)});
}

TScriptSession& TScriptSession::Choose(std::u16string control, std::u16string item) {
    return Queue({"choose", std::move(control), std::move(item)});
}

TScriptSession& TScriptSession::Command(std::u16string captions) {
    return Queue({"command", {}, std::move(captions)});
}

TScriptSession& TScriptSession::Popup(std::u16string control, std::u16string caption) {
    return Queue({"popup", std::move(control), std::move(caption)});
}

TScriptSession& TScriptSession::Popup(std::u16string control, std::int32_t col, std::int32_t row,
                                      std::u16string caption) {
    return Queue({"popup", std::move(control), std::move(caption), col, row});
}

TScriptSession& TScriptSession::Answer(MessageBoxResult answer) {
    const char16_t* names[] = {u"ok", u"cancel", u"yes", u"no"};
    return Queue({"answer", {}, names[static_cast<int>(answer)]});
}

TScriptSession& TScriptSession::File(std::u16string path) {
    return Queue({"file", {}, std::move(path)});
}

TScriptSession& TScriptSession::FileCancel() {
    return File(u"cancel");
}

TScriptSession& TScriptSession::Close() {
    return Queue({"close", {}, {}});
}

void TScriptSession::Run() {
    Drain(nullptr);
}

void TScriptSession::Drain(const TForm* until) {
    while (!stopped_ && !queue_.empty()) {
        if (until != nullptr && (!IsOpen(until) || until->ModalResult != TModalResult::None)) {
            return;
        }
        const TAction action = std::move(queue_.front());
        queue_.pop_front();
        Execute(action);
    }
}

void TScriptSession::Execute(const TAction& action) {
    line_ = action.line;
    if (answers_.Queue(action)) {
        return;
    }
    if (words_.Has(action.word)) {
        if (std::string reason; !words_.Run(action, reason)) {
            Stop(action.line, reason);
        }
        return;
    }
    TForm* form = Topmost();
    if (form == nullptr) {
        Stop(action.line, "no form is open for " + action.word);
        return;
    }
    Act(*form, action);
}

void TScriptSession::Act(TForm& form, const TAction& action) {
    const std::string& word = action.word;
    if (word == "show") {
        if (out_ != nullptr) {
            *out_ << LayoutText(form);
        }
        return;
    }
    if (word == "close") {
        form.Perform({.kind = TInputKind::CloseBox});
        return;
    }
    if (word == "type") {
        form.Perform({.kind = TInputKind::Text, .text = action.text});
        return;
    }
    if (word == "key") {
        const auto shortcut = ParseShortCut(action.text);
        if (!shortcut) {
            Stop(action.line, "not a key: " + platform::ToUtf8(action.text));
            return;
        }
        form.Perform({.kind = TInputKind::KeyDown, .key = shortcut->key, .shift = shortcut->shift});
        return;
    }
    if (word == "command") {
        TMenuItem* item =
            form.Menu != nullptr ? form.Menu->FindPath(CaptionPath(action.text)) : nullptr;
        if (item == nullptr) {
            Stop(action.line, "the form has no menu command " + platform::ToUtf8(action.text));
            return;
        }
        form.Perform({.kind = TInputKind::MenuItem, .item = item});
        return;
    }
    TControl* control = form.FindControl(action.control);
    if (control == nullptr) {
        Stop(action.line, "the form has no control " + platform::ToUtf8(action.control));
        return;
    }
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
            return;
        }
    }
    TInputEvent event{.control = control, .col = action.col, .row = action.row};
    if (word == "click") {
        event.kind = TInputKind::MouseDown;
        form.Perform(event);
        if (IsOpen(&form)) {
            event.kind = TInputKind::MouseUp;
            form.Perform(event);
        }
    } else if (word == "move") {
        event.kind = TInputKind::MouseMove;
        form.Perform(event);
    } else if (word == "choose") {
        TItemsOf items;
        control->Accept(items);
        const auto* list = items.items;
        const auto found = list != nullptr ? std::find(list->begin(), list->end(), action.text)
                                           : std::vector<std::u16string>::const_iterator();
        if (list == nullptr || found == list->end()) {
            Stop(action.line, "no item " + platform::ToUtf8(action.text) + " in " +
                                  platform::ToUtf8(action.control));
            return;
        }
        event.kind = TInputKind::Choose;
        event.index = static_cast<std::int32_t>(found - list->begin());
        form.Perform(event);
    } else if (word == "popup") {
        event.kind = TInputKind::ContextMenu;
        event.button = TMouseButton::Right;
        form.Perform(event);
        TPopupMenu* popup = IsOpen(&form) ? control->PopupMenu : nullptr;
        TMenuItem* item = popup != nullptr ? popup->FindPath(CaptionPath(action.text)) : nullptr;
        if (item == nullptr) {
            Stop(action.line, "no context menu item " + platform::ToUtf8(action.text) + " on " +
                                  platform::ToUtf8(action.control));
            return;
        }
        form.Perform({.kind = TInputKind::MenuItem, .item = item});
    }
}

bool TScriptSession::IsOpen(const TForm* form) const {
    return std::find(open_.begin(), open_.end(), form) != open_.end();
}

void TScriptSession::Stop(int line, const std::string& reason) {
    if (stopped_) {
        return;
    }
    stopped_ = true;
    failure_ = "line " + std::to_string(line) + ": " + reason;
    queue_.clear();
}

void TScriptSession::Record(TForm& form) {
    shown.push_back({form.Name, form.Caption, LayoutText(form), form.OwnerWindow});
}

TModalResult LN_CDECL TScriptSession::RunModal(TForm& form) {
    open_.push_back(&form);
    Record(form);
    Drain(&form);
    if (!stopped_ && IsOpen(&form) && form.ModalResult == TModalResult::None) {
        // The script has nothing more for the form: the person closes it.
        form.Perform({.kind = TInputKind::CloseBox});
    }
    return TModalResult::Cancel;
}

void LN_CDECL TScriptSession::Show(TForm& form) {
    if (!IsOpen(&form)) {
        open_.push_back(&form);
    }
    Record(form);
}

void LN_CDECL TScriptSession::Forget(TForm& form) {
    open_.erase(std::remove(open_.begin(), open_.end(), &form), open_.end());
}

void LN_CDECL TScriptSession::Changed(TForm& /*form*/, TControl* /*control*/) {}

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
