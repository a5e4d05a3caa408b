// The host's log columns as its get-column accesser lists them.
#pragma once
#include <cstdint>
#include <string>

#include "interface/host_callbacks.h"

namespace lithonote {

// The number of the host's columns; -1 without an accesser.
std::int32_t HostColumnCount(GetColumnAccesser accesser);

// Reads one column: its host column type, or -1 when the read failed (caption then empty).
// A type the host does not write reads as -1.
std::int32_t ReadHostColumn(GetColumnAccesser accesser, std::int32_t index,
                            std::u16string& caption);

}  // namespace lithonote
