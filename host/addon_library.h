// One add-on as a host sees it: a loaded library that says who it is and answers the
// handshake. Used by lnhost and by the tests that drive the real shared libraries.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "interface/host_string.h"
#include "platform/dynamic_library.h"

namespace lithonote::host {

// What a host expects of each of the four add-ons.
struct AddonIdentity {
    std::string stem;  // file name without the platform's ending
    std::u16string identifier;
    std::uint32_t code;
};
const std::vector<AddonIdentity>& KnownAddons();
const AddonIdentity& KnownAddon(const std::string& stem);

struct HandshakeResult {
    std::uint32_t challenge;
    std::uint16_t check_word;
    std::uint32_t answer;
    bool genuine;
};

class AddonLibrary {
  public:
    // Loads DIR/<stem><ending>; throws std::runtime_error naming the file when it cannot.
    AddonLibrary(const std::filesystem::path& directory, const std::string& stem);

    // get_additional_name's answer, or nothing when the library lacks the export.
    std::optional<std::pair<HostString, std::int32_t>> Identify() const;
    // Runs init with a fresh challenge and verifies the answer; nothing without init.
    std::optional<HandshakeResult> Handshake() const;
    std::optional<HandshakeResult> Handshake(std::uint32_t challenge,
                                             std::uint16_t check_word) const;

    // An export by name; throws std::runtime_error naming library and export when missing.
    template <typename Fn>
    Fn Export(const char* name) const {
        return reinterpret_cast<Fn>(RequireExport(name));
    }
    void* FindExport(const char* name) const { return library_.Find(name); }

    const std::filesystem::path& File() const { return library_.File(); }

  private:
    void* RequireExport(const char* name) const;
    platform::DynamicLibrary library_;
};

// Checks that the library is the expected add-on and answers the handshake; throws
// std::runtime_error saying what is wrong otherwise.
void RequireGenuine(const AddonLibrary& library, const AddonIdentity& expected);

// Where the add-ons are by default: beside the running program.
std::filesystem::path DefaultAddonDirectory();

}  // namespace lithonote::host
