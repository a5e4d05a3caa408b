// lnhost settings --gui: the add-on's real settings dialog on Windows, over a host window of
// lnhost's own, played from a script and photographed where asked.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "host/addon_loading.h"
#include "host/options.h"

namespace lithonote::host {

// Whether this build shows real windows.
bool HasWindows();

// "--gui" and "--screenshot DIR", removed from the arguments; refused where they cannot work
// (a screenshot without --gui, --gui without windows), naming what --gui shows.
struct GuiOptions {
    bool gui = false;
    std::optional<std::string> screenshots;
};
inline GuiOptions TakeGuiOptions(Arguments& arguments, const std::string& shown) {
    GuiOptions options;
    options.gui = TakeFlag(arguments, "--gui");
    options.screenshots = TakeOption(arguments, "--screenshot");
    if (options.screenshots && !options.gui) {
        throw std::invalid_argument("--screenshot photographs real windows: it needs --gui");
    }
    if (options.gui && !HasWindows()) {
        throw std::invalid_argument("--gui shows " + shown +
                                    " and needs Windows: run lnhost.exe of the Windows build "
                                    "(under wine on Linux)");
    }
    return options;
}

// What show_setting answered; nothing when the script stopped (the reason is on stderr).
std::optional<std::int32_t> ShowSettingInWindow(AddonLibrary& addon,
                                                const std::optional<std::string>& script_path,
                                                const std::optional<std::string>& screenshots);

}  // namespace lithonote::host
