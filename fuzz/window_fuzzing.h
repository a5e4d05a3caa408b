// What the window fuzz targets share: a fuzz input read as a script of a person's session with a
// window (keys with modifiers, typed text, clicks, drags, menu and context menu commands, answers
// to boxes and file dialogs), with a check after each action, and a presenter that plays it
// through the script session while it watches every grid's cells, so that an undo can be checked
// against the states its grid had before.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/utf8.h"
#include "ui/model/form.h"
#include "ui/model/input.h"
#include "ui/model/presenter.h"
#include "ui/model/string_grid.h"
#include "ui/script/script_session.h"

namespace lithonote::fuzzing {

// Stops the process where a rule is broken: the fuzzer keeps the input that did it.
[[noreturn]] inline void Broken(const char* rule, const std::string& detail = {}) {
    std::fprintf(stderr, "broken: %s %s\n", rule, detail.c_str());
    std::abort();
}

// The script a fuzz input plays: each of its lines that a script may hold (others are left out,
// so that one bad line does not end the session), "check" after each one and "check undo" after
// an undo. A file answer names a file of `folder` alone, so that no input writes elsewhere.
inline std::string ScriptOf(std::string_view input, const std::string& folder,
                            std::size_t max_actions = 64) {
    static const std::vector<std::string> host_words = {"check", "update"};
    std::string script;
    std::size_t actions = 0;
    std::size_t start = 0;
    while (start < input.size() && actions < max_actions) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        std::string line(input.substr(start, end - start));
        start = end + 1;
        std::vector<ui::TScriptAction> parsed;
        std::string failure;
        if (line.size() > 200 || !ui::ParseScript(line, host_words, parsed, failure) ||
            parsed.size() != 1 ||
            (parsed[0].verb == ui::TScriptVerb::HostWord && parsed[0].word == "check")) {
            continue;
        }
        const ui::TScriptAction& action = parsed[0];
        if (action.verb == ui::TScriptVerb::File && !action.cancel) {
            std::string name = platform::ToUtf8(action.text);
            name = name.substr(name.find_last_of("/\\") + 1);
            line = "file " + folder + "/" + (name.empty() || name == ".." ? "x" : name);
        }
        const bool undo =
            (action.verb == ui::TScriptVerb::Key && action.key.key == ui::TKey::Z &&
             ui::Has(action.key.shift, ui::TShiftState::Ctrl)) ||
            ((action.verb == ui::TScriptVerb::Command || action.verb == ui::TScriptVerb::Popup) &&
             action.text.find(u"元に戻す") != std::u16string::npos);
        script += line + (undo ? "\ncheck undo\n" : "\ncheck\n");
        ++actions;
    }
    return script;
}

// A grid's cells as one text, row by row.
inline std::u16string CellsOf(const ui::TStringGrid& grid) {
    std::u16string cells;
    for (std::int32_t row = 0; row < grid.RowCount(); ++row) {
        for (std::int32_t col = 0; col < grid.ColCount(); ++col) {
            cells += grid.Cell(col, row);
            cells += u'\x1f';
        }
        cells += u'\x1e';
    }
    return cells;
}

// The script session as the windows' presenter, watching the cells of every grid of the forms
// it shows: each state a grid had, by form, until the form goes.
class TWatchingPresenter final : public ui::TPresenter {
  public:
    explicit TWatchingPresenter(ui::TScriptSession& session) : session_(session) {}

    // After an action: an undo must have brought each grid back to a state it had before the
    // action; then the action's states count as had.
    void Check(bool after_undo) {
        for (ui::TForm* form : open_) {
            for (ui::TControl* control : form->Controls()) {
                const auto* grid = dynamic_cast<const ui::TStringGrid*>(control);
                if (grid == nullptr) {
                    continue;
                }
                auto& had = had_[form][grid];
                const std::u16string now = CellsOf(*grid);
                if (after_undo && !had.empty() && had.count(now) == 0) {
                    Broken("undo brought back cells the grid never had:",
                           platform::ToUtf8(grid->Name));
                }
                had.insert(now);
            }
        }
        for (auto& [form, grids] : pending_) {
            for (auto& [grid, states] : grids) {
                had_[form][grid].merge(states);
            }
        }
        pending_.clear();
    }

    ui::TModalResult LN_CDECL RunModal(ui::TForm& form) override {
        Watch(form);
        return session_.RunModal(form);
    }
    void LN_CDECL Show(ui::TForm& form) override {
        Watch(form);
        session_.Show(form);
    }
    void LN_CDECL Forget(ui::TForm& form) override {
        std::erase(open_, &form);
        had_.erase(&form);
        pending_.erase(&form);
        session_.Forget(form);
    }
    void LN_CDECL Changed(ui::TForm& form, ui::TControl* control) override {
        if (const auto* grid = dynamic_cast<const ui::TStringGrid*>(control)) {
            pending_[&form][grid].insert(CellsOf(*grid));
        }
        session_.Changed(form, control);
    }
    platform::MessageBoxResult LN_CDECL Message(const ui::TMessageRequest& request) override {
        return session_.Message(request);
    }
    bool LN_CDECL ChooseFile(ui::TFileDialog& dialog) override {
        return session_.ChooseFile(dialog);
    }
    platform::TClipboard& LN_CDECL Clipboard() override { return session_.Clipboard(); }

  private:
    using TStates = std::map<const ui::TStringGrid*, std::set<std::u16string>>;

    void Watch(ui::TForm& form) {
        if (std::find(open_.begin(), open_.end(), &form) == open_.end()) {
            open_.push_back(&form);
        }
        for (ui::TControl* control : form.Controls()) {
            if (const auto* grid = dynamic_cast<const ui::TStringGrid*>(control)) {
                had_[&form][grid].insert(CellsOf(*grid));
            }
        }
    }

    ui::TScriptSession& session_;
    std::vector<ui::TForm*> open_;
    std::map<const ui::TForm*, TStates> had_;
    std::map<const ui::TForm*, TStates> pending_;
};

}  // namespace lithonote::fuzzing
