/*
 * Checks add-ons against the derivation table this build produces, and finds them in the running
 * program's directory by default.
 */
#include "host/addon_loading.h"

#include "common/handshake.h"
#include "platform/dynamic_library.h"

namespace lithonote::host {

void RequireGenuine(const AddonLibrary& library, const AddonIdentity& expected) {
    sdk::RequireGenuine(library, expected, handshake::BuildTable());
}

std::filesystem::path DefaultAddonDirectory() {
    return platform::ExecutableDirectory();
}

}  // namespace lithonote::host
