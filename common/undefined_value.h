// The system-wide marker for a missing depth or integer.
#pragma once
#include <cstdint>

namespace lithonote {

inline constexpr std::int32_t kUndefinedValue = -2147483640;  // 0x80000008

constexpr bool IsUndefinedValue(std::int32_t value) {
    return value == kUndefinedValue;
}

}  // namespace lithonote
