// Functions the hosts hand the user-interface add-ons. Host callbacks use the C convention.
#pragma once
#include <cstdint>

#include "abi/abi.h"
#include "interface/boring_data.h"

namespace lithonote {

// Fills *data with the host's current boring (the add-ons pass 0); its result is not used.
using DataAccesser = std::int32_t(LN_CDECL*)(std::int32_t, TBoringData** data);

// Stored and never called by the add-ons; the real signatures are the hosts'.
using InfoAccesser = void(LN_CDECL*)();
using UpdateViewCallback = void(LN_CDECL*)();

// Index -1 (null type, null buffer, capacity 0): the number of the host's log columns.
// Index from 0: writes the column's host column type to *type, copies its caption into the
// buffer (capacity in UTF-16 units) and returns the caption's length; -1 on failure.
using GetColumnAccesser = std::int32_t(LN_CDECL*)(std::int32_t index, std::int32_t* type,
                                                  char16_t* buffer, std::int32_t capacity);

// A Windows language identifier; 0x411 is Japanese.
using OutputLanguageAccesser = std::int32_t(LN_CDECL*)();
inline constexpr std::int32_t kLanguageJapanese = 0x411;

}  // namespace lithonote
