// The one string type that host and add-ons share: UTF-16 text, allocated and freed by the
// same runtime on both sides, so either side may keep what the other assigned.
#pragma once
#include <string>

namespace lithonote {
using HostString = std::u16string;
}  // namespace lithonote
