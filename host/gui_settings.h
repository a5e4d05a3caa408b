// lnhost settings --gui: the add-on's real settings dialog on Windows, over a host window of
// lnhost's own, played from a script and photographed where asked.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "host/addon_library.h"

namespace lithonote::host {

// Whether this build shows real windows.
bool HasWindows();

// What show_setting answered; nothing when the script stopped (the reason is on stderr).
std::optional<std::int32_t> ShowSettingInWindow(AddonLibrary& addon,
                                                const std::optional<std::string>& script_path,
                                                const std::optional<std::string>& screenshots);

}  // namespace lithonote::host
