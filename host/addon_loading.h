// The add-ons as lnhost and the test hosts load them: the SDK's add-on libraries, found beside
// the running program by default and checked with the table this build's add-ons answer with.
#pragma once
#include <filesystem>

#include "sdk/addon_library.h"

namespace lithonote::host {

using sdk::AddonIdentity;
using sdk::AddonLibrary;
using sdk::HandshakeResult;
using sdk::KnownAddon;
using sdk::KnownAddons;

// Checks that the library is the expected add-on and answers the handshake with the build's
// table; throws std::runtime_error saying what is wrong otherwise.
void RequireGenuine(const AddonLibrary& library, const AddonIdentity& expected);

// Where the add-ons are by default: beside the running program.
std::filesystem::path DefaultAddonDirectory();

}  // namespace lithonote::host
