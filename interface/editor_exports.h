// Exports of the editor add-on beyond the window add-ons' common ones: the host asking for the
// edited data, and closing the editing window. The XML exchange (`get`, `build`) is the data
// add-on's, exported here too.
#pragma once

#include "interface/abi.h"
#include "interface/text_column_xml_exports.h"
#include "interface/ui_addon_exports.h"

// Writes the open window's rows back into the host's data; true, also without a window.
LN_EXPORT std::int32_t LN_STDCALL data_update();
// Closes the window when it is open: it writes back and goes.
LN_EXPORT void LN_STDCALL on_close();

namespace lithonote {
using DataUpdateFn = decltype(&::data_update);
using OnCloseFn = decltype(&::on_close);
}  // namespace lithonote
