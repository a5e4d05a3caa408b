// One add-on as a host sees it: a loaded library that says who it is and answers the handshake
// with the derivation table the host brings.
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

namespace lithonote::platform {
class DynamicLibrary;
}  // namespace lithonote::platform

namespace lithonote::sdk {

// What a host expects of each of the four add-ons.
struct AddonIdentity {
    std::string stem;  // file name without the platform's ending
    std::u16string identifier;
    std::uint32_t code;
};
// The four, in the order a host usually loads them: data, editor, viewer, sheet.
const std::vector<AddonIdentity>& KnownAddons();
// Throws std::invalid_argument for a stem that is none of the four.
const AddonIdentity& KnownAddon(const std::string& stem);

// The file name of an add-on on this platform ("lithonote_data" -> "lithonote_data.dll").
std::string AddonFileName(const std::string& stem);

struct HandshakeResult {
    std::uint32_t challenge;
    std::uint16_t check_word;
    std::uint32_t answer;
    bool genuine;  // the answer passed the host's verification
};

class AddonLibrary {
  public:
    // Loads the file; throws std::runtime_error naming it and the loader's reason when it cannot.
    explicit AddonLibrary(const std::filesystem::path& file);
    // Loads DIR/<stem><ending>.
    AddonLibrary(const std::filesystem::path& directory, const std::string& stem);
    ~AddonLibrary();
    AddonLibrary(const AddonLibrary&) = delete;
    AddonLibrary& operator=(const AddonLibrary&) = delete;

    // get_additional_name's identifier and code, or nothing when the library lacks the export
    // or refuses.
    std::optional<std::pair<HostString, std::int32_t>> Identify() const;
    // Runs init with a fresh random challenge and verifies the answer with the table; nothing
    // when the library has no init. A wrong table makes the add-on wait and answer wrongly.
    std::optional<HandshakeResult> Handshake(const handshake::DerivationTable& table) const;
    std::optional<HandshakeResult> Handshake(const handshake::DerivationTable& table,
                                             std::uint32_t challenge,
                                             std::uint16_t check_word) const;

    // An export by its lookup name from the interface headers,
    // `library.Export<exports::GetColumn>()`, typed as its prototype; throws std::runtime_error
    // naming library and export when missing.
    template <typename Name>
    typename Name::Fn Export() const {
        return reinterpret_cast<typename Name::Fn>(RequireExport(Name::kName));
    }
    // The same, or null when the library lacks the export.
    template <typename Name>
    typename Name::Fn FindExport() const {
        return reinterpret_cast<typename Name::Fn>(FindExport(Name::kName));
    }
    // An export's address by its exported name, or null: for a name no interface header lists.
    void* FindExport(const char* name) const;

    const std::filesystem::path& File() const { return file_; }

  private:
    void* RequireExport(const char* name) const;

    std::filesystem::path file_;
    std::unique_ptr<platform::DynamicLibrary> library_;
};

// Checks that the library is the expected add-on and answers the handshake with the table;
// throws std::runtime_error saying what is wrong otherwise.
void RequireGenuine(const AddonLibrary& library, const AddonIdentity& expected,
                    const handshake::DerivationTable& table);

}  // namespace lithonote::sdk
