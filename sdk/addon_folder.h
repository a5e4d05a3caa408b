// The add-on folder of a host: each of the four add-ons loaded from it, identified, and put
// through the handshake with the host's derivation table, as a host does before using them.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/derivation_table.h"
#include "abi/host_string.h"
#include "sdk/addon_library.h"

namespace lithonote::sdk {

// What the folder holds under one add-on's file name.
struct AddonStatus {
    AddonIdentity expected;
    std::filesystem::path file;
    std::unique_ptr<AddonLibrary> library;  // null when the file could not be loaded
    std::string load_error;                 // the loader's reason, then
    // get_additional_name's answer; nothing for a library without it (or that refused).
    std::optional<std::pair<HostString, std::int32_t>> identity;
    // init's answer; nothing when the library did not identify itself or has no init.
    std::optional<HandshakeResult> handshake;

    // The identifier and code are the expected add-on's.
    bool IdentityMatches() const;
    bool HandshakeAnswered() const { return handshake && handshake->genuine; }
    bool Genuine() const { return IdentityMatches() && HandshakeAnswered(); }
    // What is wrong, in a few words ("not loaded: ...", "not an add-on: ...", "foreign: ...",
    // "handshake failed"); empty for a genuine add-on.
    std::string Problem() const;
};

class AddonFolder {
  public:
    // Loads every one of the four that is there. A missing or foreign library is no error
    // here: its status says what it is.
    AddonFolder(const std::filesystem::path& directory, const handshake::DerivationTable& table);

    const std::filesystem::path& Directory() const { return directory_; }
    // The four, in the order of KnownAddons().
    const std::vector<AddonStatus>& Addons() const { return addons_; }
    bool AllGenuine() const;
    // The loaded add-on of that stem when it is genuine; throws std::runtime_error naming the
    // file and its problem otherwise (std::invalid_argument for a stem of none of the four).
    const AddonLibrary& Genuine(const std::string& stem) const;

  private:
    std::filesystem::path directory_;
    std::vector<AddonStatus> addons_;
};

}  // namespace lithonote::sdk
