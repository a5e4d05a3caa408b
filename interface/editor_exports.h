// Exports of the editor add-on beyond the window add-ons' common ones: the host asking for the
// edited data, and closing the editing window. The XML exchange (`get`, `build`) is the data
// add-on's, exported here too.
//
// The exports are listed once below, an entry each: X(lookup name, result, exported name,
// (parameters)). Of each entry LN_DECLARE_EXPORTS makes the prototype, the pointer type
// <lookup name>Fn and exports::<lookup name>, the name a host looks the export up by
// (interface/export_list.h).
#pragma once
#include <cstdint>

#include "interface/export_list.h"
#include "interface/text_column_xml_exports.h"
#include "interface/ui_addon_exports.h"

// clang-format off
#define LN_EDITOR_EXPORTS(X)                                                                       \
    /* Writes the open window's rows back into the host's data; true, also without a window. */    \
    X(DataUpdate, std::int32_t, data_update, ())                                                   \
    /* Closes the window when it is open: it writes back and goes. */                              \
    X(OnClose, void, on_close, ())
// clang-format on

LN_DECLARE_EXPORTS(LN_EDITOR_EXPORTS)
