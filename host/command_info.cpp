// lnhost info: what a host does first with each add-on, identify it and run the handshake.
#include <cstdio>
#include <memory>

#include "host/addon_library.h"
#include "host/commands.h"
#include "host/options.h"
#include "platform/utf8.h"

namespace lithonote::host {

int RunInfo(const Arguments& given) {
    Arguments arguments = given;
    const auto directory = TakeAddonDirectory(arguments);
    if (!arguments.empty()) {
        throw std::invalid_argument("unexpected argument '" + arguments.front() + "'");
    }
    bool all_answered = true;
    for (const auto& expected : KnownAddons()) {
        const std::string file = platform::SharedLibraryFileName(expected.stem);
        std::unique_ptr<AddonLibrary> library;
        try {
            library = std::make_unique<AddonLibrary>(directory, expected.stem);
        } catch (const std::exception& error) {
            std::printf("%-22s  not loaded: %s\n", file.c_str(), error.what());
            all_answered = false;
            continue;
        }
        const auto identity = library->Identify();
        if (!identity) {
            std::printf("%-22s  not an add-on: no get_additional_name\n", file.c_str());
            all_answered = false;
            continue;
        }
        const auto handshake = library->Handshake();
        const bool handshake_ok = handshake && handshake->genuine;
        const bool identity_ok = identity->first == expected.identifier &&
                                 static_cast<std::uint32_t>(identity->second) == expected.code;
        std::printf("%-22s  %-28s  0x%X  handshake %s%s\n", file.c_str(),
                    platform::ToUtf8(identity->first).c_str(),
                    static_cast<unsigned>(identity->second), handshake_ok ? "ok" : "failed",
                    identity_ok ? "" : "  (foreign: unexpected identifier or code)");
        all_answered = all_answered && identity_ok && handshake_ok;
    }
    return all_answered ? 0 : 1;
}

}  // namespace lithonote::host
