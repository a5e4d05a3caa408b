/*
 * Converts arbitrary bytes in place from EUC to Shift_JIS; only a crash counts as failure.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "util/xml/japanese_rewrite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string stream(reinterpret_cast<const char*>(data), size);
    lithonote::EucToShiftJis(stream);
    return 0;
}
