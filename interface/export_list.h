// How the export headers write their exports: each header lists them once, in a macro with an
// entry per export, and declares them from the list:
//
//     #define LN_VIEWER_EXPORTS(X)
//         X(GetColumn, void, get_column,
//           (std::int32_t code, lithonote::TColumnDescription* column))
//         ...
//     LN_DECLARE_EXPORTS(LN_VIEWER_EXPORTS)
//
// (each line of the list ending in a backslash). An entry is the export's lookup name, its result,
// its exported name and its parameters, and LN_DECLARE_EXPORTS turns each into
//   - the prototype:    LN_EXPORT void LN_STDCALL get_column(std::int32_t code, ...);
//   - the pointer type: lithonote::GetColumnFn
//   - the lookup name:  lithonote::exports::GetColumn, whose Fn is that type and whose kName
//     is "get_column".
// A host looks an export up by its lookup name, `library.Export<exports::GetColumn>()`
// (sdk/addon_library.h), so the pointer it gets has the prototype's type and a misspelt name
// does not compile. An add-on's definition of an export that differs from its prototype does not
// compile either: the add-on includes the header, and a C function has one type.
#pragma once

#include "abi/abi.h"

#define LN_EXPORT_PROTOTYPE(Name, Result, name, Parameters) \
    LN_EXPORT Result LN_STDCALL name Parameters;
#define LN_EXPORT_POINTER_TYPE(Name, Result, name, Parameters) using Name##Fn = decltype(&::name);
#define LN_EXPORT_LOOKUP_NAME(Name, Result, name, Parameters) \
    struct Name {                                             \
        using Fn = Name##Fn;                                  \
        static constexpr const char* kName = #name;           \
    };

#define LN_DECLARE_EXPORTS(list)                         \
    list(LN_EXPORT_PROTOTYPE) namespace lithonote {      \
        list(LN_EXPORT_POINTER_TYPE) namespace exports { \
            list(LN_EXPORT_LOOKUP_NAME)                  \
        }                                                \
    }
