// Derivation table files: how the hosts' vendor hands over the handshake's table, and what the
// build reads for the add-ons (LITHONOTE_HANDSHAKE_TABLE). A host reads its own at run time.
//
//   # a comment runs to the end of its line
//   combine mix            (or sum: how a byte pair selects and mixes an entry)
//   values
//   0x5A 0x13 ...          64 bytes, 0x hex or decimal, over as many lines as wanted
#pragma once
#include <filesystem>
#include <string_view>

#include "common/derivation_table.h"

namespace lithonote::sdk {

// Throws std::invalid_argument naming the line (or the count) that is wrong.
handshake::DerivationTable ParseDerivationTable(std::string_view text);

// Throws std::runtime_error naming the file when it cannot be read or is not a table.
handshake::DerivationTable ReadDerivationTable(const std::filesystem::path& file);

}  // namespace lithonote::sdk
