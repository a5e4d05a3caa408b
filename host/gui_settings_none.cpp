/*
 * Builds without windows: HasWindows answers false, so TakeGuiOptions refuses --gui, and
 * ShowSettingInWindow answers nothing.
 */
#include "host/gui_settings.h"

namespace lithonote::host {

bool HasWindows() {
    return false;
}

std::optional<std::int32_t> ShowSettingInWindow(AddonLibrary& /*addon*/,
                                                const std::optional<std::string>& /*script_path*/,
                                                const std::optional<std::string>& /*screenshots*/) {
    return std::nullopt;
}

}  // namespace lithonote::host
