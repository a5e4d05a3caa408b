// The editor add-on as the window fuzz targets host it: a small boring handed to it, its window
// opened through the owner's presenter and played from a script with a check after each action,
// then closed as the host closes it. After each action an undo brought back only cells the grid
// had; after each write-back the host's text column holds the working copy's rows as the
// write-back orders them, each depth of two decimals and each symbol trimmed.
#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "editor/editor_addon.h"
#include "fuzz/window_fuzzing.h"
#include "host/host_objects.h"
#include "util/error/error_report.h"

namespace lithonote::fuzzing {

// The boring the window opens on: rows out of order, one without a depth, and a table of two.
inline void FillHostData(TTextColumnData& data) {
    data.ClearRows();
    data.SymbolTable.Rows.clear();
    data.Header = u"液状化判定";
    for (const auto& [symbol, comment] : {std::pair{u"◎", u"なし"}, {u"○", u"小"}}) {
        auto& row = data.SymbolTable.AddRow();
        row.Symbol = symbol;
        row.Comment = comment;
    }
    for (const auto& [depth, text] : {std::pair{u"2.5", u"◎"}, {u"1", u"○"}, {u"", u"※"}}) {
        auto& row = data.AddRow();
        row.Depth.SetText(depth);
        row.Text = text;
    }
}

inline bool IsTrimmed(const std::u16string& text) {
    return !text.empty() && text.front() > u' ' && text.back() > u' ';
}

// What a write-back must leave in the host's data: the working copy's rows, in depth order
// (undefined depths first), each with its symbol trimmed and a depth of two decimals.
inline void CheckHostData(const TTextColumnData& host, const TTextColumnData& copy) {
    if (host.Header != copy.Header || host.Rows.size() != copy.Rows.size() ||
        host.SymbolTable.Rows.size() != copy.SymbolTable.Rows.size()) {
        Broken("the host's data is not the working copy");
    }
    for (std::size_t i = 0; i < host.Rows.size(); ++i) {
        const TDepthTextObject& row = host.Rows[i];
        if (row.Depth.ScaledValue != copy.Rows[i].Depth.ScaledValue ||
            row.Text != copy.Rows[i].Text) {
            Broken("a host row is not the working copy's", std::to_string(i));
        }
        if (!row.Depth.IsNull() && (row.Depth.ScaledValue < 0 || row.Depth.ScaledValue % 1000)) {
            Broken("a depth of more than two decimals or below zero",
                   std::to_string(row.Depth.ScaledValue));
        }
        if (!IsTrimmed(row.Text) && !row.Text.empty()) {
            Broken("a symbol with blanks around it");
        }
        if (i > 0 && row < host.Rows[i - 1]) {
            Broken("rows out of depth order", std::to_string(i));
        }
    }
}

// The folder of the files a session's file dialogs name: the process's own.
inline const std::string& ScratchFolder() {
    static const std::string folder = [] {
        const auto path = std::filesystem::temp_directory_path() /
                          ("lithonote_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return folder;
}

// Plays the script on the editor window (after the lines of `opening`, unchecked), then closes
// the window as the host does.
inline void PlayEditor(const std::string& opening, const std::string& script) {
    ClearErrorList();  // millions of inputs in one process
    SetShowMessages(false);
    static TTextColumnData host_data;
    static host::HostBoring boring;
    boring.Keep(kTextColumnDataName, &host_data);
    FillHostData(host_data);

    ui::TScriptSession session;
    TWatchingPresenter presenter(session);
    host::HostOwner owner(&presenter);
    TEditorAddon& editor = Editor();
    const auto written_back = [&] { CheckHostData(host_data, editor.WorkingCopy().Data()); };
    session.AddWord("check", [&](const std::u16string& rest, std::string&) {
        presenter.Check(rest == u"undo");
        if (editor.Window() == nullptr) {
            written_back();  // closed by the person: it wrote back as it went
        }
        return true;
    });
    session.AddWord("update", [&](const std::u16string&, std::string&) {
        editor.DataUpdate();
        written_back();
        return true;
    });

    editor.SetCurrentData(&boring);
    editor.ShowSetting(&owner);
    if (session.Load(opening + script)) {
        session.Run();
    }
    // To see what an input plays: LITHONOTE_FUZZ_TRACE=1 prints the script and where it stopped.
    static const bool trace = std::getenv("LITHONOTE_FUZZ_TRACE") != nullptr;
    if (trace) {
        std::fprintf(stderr, "%s%s%s\n", opening.c_str(), script.c_str(),
                     session.Stopped() ? session.Failure().c_str() : "(played to the end)");
    }
    // The host closes the window: it writes back and goes, whatever the session left open.
    if (editor.Window() != nullptr) {
        editor.OnClose();
        written_back();
    }
    if (editor.Window() != nullptr) {
        Broken("the window stayed open after on_close");
    }
}

}  // namespace lithonote::fuzzing
