/*
 * Shows an add-on's settings dialog on real windows, owned by a host window of lnhost's own that
 * is bound to the add-on first. A window-script player drives and photographs the dialog. The
 * player is loaded before any window exists, started before show_setting blocks, and finished
 * after it returns. A stopped player turns the dialog's answer into nothing.
 */
#include "host/gui_settings.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "host/host_objects.h"
#include "host/host_window.h"
#include "interface/frame_exports.h"
#include "interface/ui_addon_exports.h"
#include "platform/file_bytes.h"
#include "ui/script/window_script.h"

namespace lithonote::host {

bool HasWindows() {
    return true;
}

std::optional<std::int32_t> ShowSettingInWindow(AddonLibrary& addon,
                                                const std::optional<std::string>& script_path,
                                                const std::optional<std::string>& screenshots) {
    ui::win32::TWindowScript player(&std::cout);
    // When Load refuses the file's bytes, the reason goes to stderr before any window is made.
    if (script_path && !player.Load(platform::ReadFileBytes(*script_path))) {
        std::fprintf(stderr, "lnhost settings: %s: %s\n", script_path->c_str(),
                     player.Failure().c_str());
        return std::nullopt;
    }
    if (screenshots) {
        std::filesystem::create_directories(*screenshots);
        player.SetScreenshotFolder(*screenshots);
    }
    HostWindow window(u"lnhost");
    addon.Export<exports::SetWindowHandle>()(window.Handle());
    // Without a script the person answers the dialog; the player only photographs.
    if (script_path || screenshots) {
        player.Start(script_path.has_value());
    }
    // The null presenter leaves the dialog to the add-on's own presenter, under the host window.
    HostOwner owner(nullptr, window.Handle());
    const std::int32_t confirmed = addon.Export<exports::ShowSetting>()(&owner);
    player.Finish();
    // A stopped script discards the answer, so the caller writes nothing.
    if (player.Stopped()) {
        std::fprintf(stderr, "lnhost settings: %s: %s; nothing written\n",
                     script_path.value_or("").c_str(), player.Failure().c_str());
        return std::nullopt;
    }
    for (const auto& path : player.Screenshots()) {
        std::printf("screenshot: %s\n", path.c_str());
    }
    return confirmed;
}

}  // namespace lithonote::host
