// Exports of the data add-on: the text column data type, its objects and their depth texts.
//
// Each export is one entry of the list below: X(lookup name, result, exported name,
// (parameters)). The entry `X(GetDataCount, std::int32_t, get_data_count, ())` declares
// `LN_EXPORT std::int32_t LN_STDCALL get_data_count();`, its pointer type GetDataCountFn, and
// exports::GetDataCount, the name a host looks it up by (interface/export_list.h).
#pragma once
#include <cstdint>

#include "common/basic_additional_data.h"
#include "common/depth.h"
#include "interface/export_list.h"
#include "abi/host_string.h"

// clang-format off
#define LN_DATA_EXPORTS(X)                                                                         \
    X(GetDataCount, std::int32_t, get_data_count, ())                                              \
    X(GetDataName, std::int32_t, get_data_name,                                                    \
      (std::int32_t index, lithonote::HostString* name))                                           \
    X(CreateData, std::int32_t, create_data,                                                       \
      (std::int32_t code, lithonote::TBasicAdditionalData** object))                               \
    X(DestroyData, std::int32_t, destroy_data, (lithonote::TBasicAdditionalData** object))         \
    X(IsDepthText, std::int32_t, is_depth_text, (std::int32_t code))                               \
    X(GetDepthTextCount, std::int32_t, get_depth_text_count,                                       \
      (lithonote::TBasicAdditionalData* object, std::int32_t column))                              \
    /* Two-call protocol: with no buffer (or one too small) returns the size needed,        */     \
    /* terminator included; with a big enough buffer fills it and the depth and returns 0;  */     \
    /* -1 on bad arguments.                                                                 */     \
    X(GetDepthText, std::int32_t, get_depth_text,                                                  \
      (lithonote::TBasicAdditionalData* object, std::int32_t column, std::int32_t row,             \
       lithonote::TDepth* depth, char16_t* buffer, std::int32_t size))
// clang-format on

LN_DECLARE_EXPORTS(LN_DATA_EXPORTS)
