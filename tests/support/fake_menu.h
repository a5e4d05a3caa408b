// The host menu for tests: lnhost's, with a creation callback that counts its calls and can
// refuse, to test the add-ons' loop.
#pragma once

#include "host/host_menu.h"

namespace lithonote::testing {

using FakeMenuItem = host::HostMenuItem;
using FakeMenu = host::HostMenu;

// How many times the callback ran, and whether it creates items.
inline int g_create_calls = 0;
inline bool g_create_refuses = false;

inline bool LN_CDECL CreateMenuItem(THostMenuItem* parent, THostMenuItem** item) {
    ++g_create_calls;
    if (g_create_refuses) {
        return false;
    }
    return host::CreateHostMenuItem(parent, item);
}

}  // namespace lithonote::testing
