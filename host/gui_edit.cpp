/*
 * Shows a host window with its menu and lets a script play it as a person would. Run installs the
 * menu, adds the host's own script words, and loads the script. It optionally sets a screenshot
 * folder and starts the player. It then runs the window's message loop until the window closes,
 * and only after that finishes the player and reports. Run returns false if the script fails to
 * load or stops during play.
 */
#include "host/gui_edit.h"

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "host/host_window.h"
#include "platform/file_bytes.h"
#include "platform/utf8.h"
#include "ui/script/window_script.h"

namespace lithonote::host {

struct EditHostWindow::TState {
    explicit TState(const std::u16string& caption) : window(caption) {}
    HostWindow window;
};

EditHostWindow::EditHostWindow(const std::u16string& caption)
    : state_(std::make_unique<TState>(caption)) {}

EditHostWindow::~EditHostWindow() = default;

void* EditHostWindow::Handle() const {
    return state_->window.Handle();
}

bool EditHostWindow::Run(HostMenu& menu, const EditHostCalls& calls,
                         const std::optional<std::string>& script_path,
                         const std::optional<std::string>& screenshots) {
    HostWindow& window = state_->window;
    window.SetMenu(menu, calls.menu);
    ui::win32::TWindowScript player(&std::cout);
    // The host's words: a menu item is chosen as a person chooses it, through its command.
    player.AddWord("menu", [&](const std::u16string& caption, std::string& reason) {
        const unsigned id = window.CommandOf(caption);
        if (id == 0) {
            reason = "the host menu has no item " + platform::ToUtf8(caption);
            return false;
        }
        ::PostMessageW(static_cast<HWND>(window.Handle()), WM_COMMAND, MAKEWPARAM(id, 0), 0);
        return true;
    });
    player.AddWord("update", [&](const std::u16string&, std::string&) {
        calls.update();
        return true;
    });
    player.AddWord("hostclose", [&](const std::u16string&, std::string&) {
        calls.close();
        return true;
    });
    // A script that fails to load ends the run before the window loop ever starts.
    if (script_path && !player.Load(platform::ReadFileBytes(*script_path))) {
        std::fprintf(stderr, "lnhost edit: %s: %s; nothing saved\n", script_path->c_str(),
                     player.Failure().c_str());
        return false;
    }
    if (screenshots) {
        std::filesystem::create_directories(*screenshots);
        player.SetScreenshotFolder(*screenshots);
    }
    // The posted WM_CLOSE is what makes RunUntilClosed return once the script has played out.
    if (script_path) {
        // The script done, the person closes the host window.
        player.OnEnd([&] { ::PostMessageW(static_cast<HWND>(window.Handle()), WM_CLOSE, 0, 0); });
    }
    // With only screenshots requested, the player is still started; it is told that there is no
    // script to play.
    if (script_path || screenshots) {
        player.Start(script_path.has_value());
    }
    window.RunUntilClosed(calls.close);
    player.Finish();
    for (const auto& path : player.Screenshots()) {
        std::printf("screenshot: %s\n", path.c_str());
    }
    // value_or("") covers screenshot-only runs, where the player may still stop with a failure.
    if (player.Stopped()) {
        std::fprintf(stderr, "lnhost edit: %s: %s; nothing saved\n",
                     script_path.value_or("").c_str(), player.Failure().c_str());
        return false;
    }
    return true;
}

}  // namespace lithonote::host
