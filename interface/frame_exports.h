// Exports every add-on gives for identification and the handshake; the three user-interface
// add-ons also bind their windows to the host's main window.
#pragma once
#include <cstdint>

#include "interface/abi.h"
#include "interface/host_string.h"

// The string receives the add-on's identifier and the integer its interface version code.
// Null references are refused with 0.
LN_EXPORT std::int32_t LN_STDCALL get_additional_name(lithonote::HostString* name,
                                                      std::int32_t* code);
// Answers the host's challenge; common/derivation_table.h gives the host's side.
LN_EXPORT std::uint32_t LN_STDCALL init(std::uint32_t challenge, std::uint16_t check_word);
LN_EXPORT void LN_STDCALL set_window_handle(void* main_window);

namespace lithonote {
using GetAdditionalNameFn = decltype(&::get_additional_name);
using InitFn = decltype(&::init);
using SetWindowHandleFn = decltype(&::set_window_handle);
}  // namespace lithonote
