// lnhost info: what a host does first with each add-on, identify it and run the handshake.
#include <cstdio>

#include "common/handshake.h"
#include "host/commands.h"
#include "host/options.h"
#include "platform/utf8.h"
#include "sdk/addon_folder.h"
#include "sdk/derivation_table_file.h"

namespace lithonote::host {

// Prints one line per add-on in the folder: its file name and either the problem found, or its
// identifier, code in hex and handshake outcome. Returns 0 only when the folder reports every
// add-on genuine, otherwise 1.
int RunInfo(const Arguments& given) {
    Arguments arguments = given;
    const auto directory = TakeAddonDirectory(arguments);
    const auto table_file = TakeOption(arguments, "--table");
    if (!arguments.empty()) {
        throw std::invalid_argument("unexpected argument '" + arguments.front() + "'");
    }
    // A --table file takes the place of the table this build's add-ons answer with.
    const handshake::DerivationTable table =
        table_file ? sdk::ReadDerivationTable(*table_file) : handshake::BuildTable();
    const sdk::AddonFolder folder(directory, table);
    for (const auto& addon : folder.Addons()) {
        const std::string file = addon.file.filename().string();
        // An add-on that gave no identity shows only its file name and the folder's account of
        // what went wrong.
        if (!addon.identity) {
            std::printf("%-22s  %s\n", file.c_str(), addon.Problem().c_str());
            continue;
        }
        std::printf("%-22s  %-28s  0x%X  handshake %s%s\n", file.c_str(),
                    platform::ToUtf8(addon.identity->first).c_str(),
                    static_cast<unsigned>(addon.identity->second),
                    addon.HandshakeAnswered() ? "ok" : "failed",
                    addon.IdentityMatches() ? "" : "  (foreign: unexpected identifier or code)");
    }
    return folder.AllGenuine() ? 0 : 1;
}

}  // namespace lithonote::host
