/*
 * For each known add-on, in KnownAddons order, this tries to load the file, asks for its identity
 * and runs the handshake. Every outcome is recorded in an AddonStatus rather than thrown. Later
 * queries read only those statuses, so they reflect the libraries as they were at construction.
 */
#include "sdk/addon_folder.h"

#include <algorithm>
#include <stdexcept>

namespace lithonote::sdk {

// The signed code is compared as unsigned, so -1 would match an expected 4294967295.
bool AddonStatus::IdentityMatches() const {
    return identity && identity->first == expected.identifier &&
           static_cast<std::uint32_t>(identity->second) == expected.code;
}

// Checks follow the order in which the constructor fills the status, so the first step that failed
// is the one named.
std::string AddonStatus::Problem() const {
    if (!library) {
        return "not loaded: " + load_error;
    }
    if (!identity) {
        return "not an add-on: no get_additional_name";
    }
    if (!IdentityMatches()) {
        return "foreign: unexpected identifier or code";
    }
    if (!HandshakeAnswered()) {
        return "handshake failed";
    }
    return {};
}

AddonFolder::AddonFolder(const std::filesystem::path& directory,
                         const handshake::DerivationTable& table)
    : directory_(directory) {
    for (const auto& expected : KnownAddons()) {
        AddonStatus status;
        status.expected = expected;
        status.file = directory / AddonFileName(expected.stem);
        // Only std::runtime_error is caught. The library then stays null and the later steps are
        // skipped.
        try {
            status.library = std::make_unique<AddonLibrary>(status.file);
        } catch (const std::runtime_error& error) {
            status.load_error = error.what();
        }
        if (status.library) {
            status.identity = status.library->Identify();
            // A library that does not identify itself is never sent init, so its handshake stays
            // empty.
            if (status.identity) {
                status.handshake = status.library->Handshake(table);
            }
        }
        addons_.push_back(std::move(status));
    }
}

bool AddonFolder::AllGenuine() const {
    return std::all_of(addons_.begin(), addons_.end(),
                       [](const AddonStatus& status) { return status.Genuine(); });
}

const AddonLibrary& AddonFolder::Genuine(const std::string& stem) const {
    const AddonIdentity& expected = KnownAddon(stem);
    for (const auto& status : addons_) {
        // KnownAddon has already thrown std::invalid_argument for an unknown stem.
        if (status.expected.stem == expected.stem) {
            if (!status.Genuine()) {
                throw std::runtime_error(status.file.string() + ": " + status.Problem());
            }
            return *status.library;
        }
    }
    throw std::invalid_argument("no add-on named " + stem);
}

}  // namespace lithonote::sdk
