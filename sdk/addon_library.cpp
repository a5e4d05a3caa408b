/*
 * Lists the four add-ons a host expects and wraps one loaded library. The wrapper finds exports by
 * name, asks for its identity through get_additional_name, and runs init as a handshake verified
 * against a derivation table. RequireGenuine chains the identity check and the handshake, throwing
 * at the first failure.
 */
#include "sdk/addon_library.h"

#include <random>
#include <stdexcept>

#include "common/version_code.h"
#include "interface/frame_exports.h"
#include "platform/dynamic_library.h"

namespace lithonote::sdk {

// Built once on first use. Its order is the order that AddonFolder's statuses take.
const std::vector<AddonIdentity>& KnownAddons() {
    static const std::vector<AddonIdentity> addons{
        {"lithonote_data", u"TEXT_COLUMN_DATA_DLL", kTextColumnDataCode},
        {"lithonote_editor", u"TEXT_COLUMN_BED_EDITOR_DLL", kBedEditorCode},
        {"lithonote_viewer", u"TEXT_COLUMN_LOG_VIEWER_DLL", kLogViewerCode},
        {"lithonote_sheet", u"TEXT_COLUMN_PAVO_DLL", kSecondLogHostCode},
    };
    return addons;
}

// A linear search by exact stem.
const AddonIdentity& KnownAddon(const std::string& stem) {
    for (const auto& addon : KnownAddons()) {
        if (addon.stem == stem) {
            return addon;
        }
    }
    throw std::invalid_argument("no add-on named " + stem);
}

std::string AddonFileName(const std::string& stem) {
    return platform::SharedLibraryFileName(stem);
}

// The library is loaded in the initializer, so a load failure leaves no AddonLibrary behind.
AddonLibrary::AddonLibrary(const std::filesystem::path& file)
    : file_(file), library_(std::make_unique<platform::DynamicLibrary>(file)) {}

AddonLibrary::AddonLibrary(const std::filesystem::path& directory, const std::string& stem)
    : AddonLibrary(directory / AddonFileName(stem)) {}

AddonLibrary::~AddonLibrary() = default;

std::optional<std::pair<HostString, std::int32_t>> AddonLibrary::Identify() const {
    const auto get_name = FindExport<exports::GetAdditionalName>();
    if (get_name == nullptr) {
        return std::nullopt;
    }
    HostString name;
    std::int32_t code = 0;
    // Only a return of exactly 1 counts as an answer. Any other value leaves the identity empty,
    // whatever was written to name and code.
    if (get_name(&name, &code) != 1) {
        return std::nullopt;
    }
    return std::make_pair(name, code);
}

std::optional<HandshakeResult> AddonLibrary::Handshake(
    const handshake::DerivationTable& table) const {
    // Each call seeds a new generator and takes one 32-bit value as the challenge. Its check word
    // comes from the same table that later verifies the answer.
    std::random_device seed;
    std::mt19937 generator(seed());
    const auto challenge = static_cast<std::uint32_t>(generator());
    return Handshake(table, challenge, handshake::CheckWordFor(table, challenge));
}

std::optional<HandshakeResult> AddonLibrary::Handshake(const handshake::DerivationTable& table,
                                                       std::uint32_t challenge,
                                                       std::uint16_t check_word) const {
    const auto init_fn = FindExport<exports::Init>();
    if (init_fn == nullptr) {
        return std::nullopt;
    }
    // The result is returned even when the answer fails verification; genuine carries the verdict.
    const std::uint32_t answer = init_fn(challenge, check_word);
    return HandshakeResult{challenge, check_word, answer,
                           handshake::IsGenuineAnswer(table, challenge, check_word, answer)};
}

void* AddonLibrary::FindExport(const char* name) const {
    return library_->Find(name);
}

// Unlike FindExport, a missing export is an error here, and the message names the library file.
void* AddonLibrary::RequireExport(const char* name) const {
    void* address = library_->Find(name);
    if (address == nullptr) {
        throw std::runtime_error(file_.string() + " has no export " + name);
    }
    return address;
}

void RequireGenuine(const AddonLibrary& library, const AddonIdentity& expected,
                    const handshake::DerivationTable& table) {
    const auto identity = library.Identify();
    // The same test as AddonStatus::IdentityMatches, with the signed code compared as unsigned.
    if (!identity || identity->first != expected.identifier ||
        static_cast<std::uint32_t>(identity->second) != expected.code) {
        throw std::runtime_error(library.File().string() + " is not " + expected.stem);
    }
    const auto handshake = library.Handshake(table);
    // A missing init and a wrong answer give the same failure.
    if (!handshake || !handshake->genuine) {
        throw std::runtime_error(library.File().string() + " failed the handshake");
    }
}

}  // namespace lithonote::sdk
