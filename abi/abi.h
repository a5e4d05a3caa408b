// Calling conventions and export markers shared by the add-ons and their hosts.
#pragma once

#if defined(_WIN32)
// Exports: the callee removes its arguments. Host callbacks and host objects: the caller does.
#define LN_STDCALL __stdcall
#define LN_CDECL __cdecl
#if defined(LITHONOTE_BUILDING_ADDON)
#define LN_EXPORT extern "C" __declspec(dllexport)
#else
#define LN_EXPORT extern "C"
#endif
#else
#define LN_STDCALL
#define LN_CDECL
#define LN_EXPORT extern "C" __attribute__((visibility("default")))
#endif
