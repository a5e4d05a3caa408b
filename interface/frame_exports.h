// Exports every add-on gives for identification and the handshake; the three user-interface
// add-ons also bind their windows to the host's main window.
//
// The exports are listed once below, an entry each: X(lookup name, result, exported name,
// (parameters)). Of each entry LN_DECLARE_EXPORTS makes the prototype, the pointer type
// <lookup name>Fn and exports::<lookup name>, the name a host looks the export up by
// (interface/export_list.h).
#pragma once
#include <cstdint>

#include "interface/export_list.h"
#include "abi/host_string.h"

// clang-format off
#define LN_FRAME_EXPORTS(X)                                                                        \
    /* The string receives the add-on's identifier and the integer its interface version */        \
    /* code. Null references are refused with 0. */                                                \
    X(GetAdditionalName, std::int32_t, get_additional_name,                                        \
      (lithonote::HostString* name, std::int32_t* code))                                           \
    /* Answers the host's challenge; common/derivation_table.h gives the host's side. */           \
    X(Init, std::uint32_t, init, (std::uint32_t challenge, std::uint16_t check_word))
// The user-interface add-ons' alone.
#define LN_WINDOW_FRAME_EXPORTS(X)                                                                 \
    X(SetWindowHandle, void, set_window_handle, (void* main_window))
// clang-format on

LN_DECLARE_EXPORTS(LN_FRAME_EXPORTS)
LN_DECLARE_EXPORTS(LN_WINDOW_FRAME_EXPORTS)
