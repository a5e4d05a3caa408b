// Exports of the data add-on: the text column data type, its objects and their depth texts.
#pragma once
#include <cstdint>

#include "common/basic_additional_data.h"
#include "common/depth.h"
#include "interface/abi.h"
#include "interface/host_string.h"

LN_EXPORT std::int32_t LN_STDCALL get_data_count();
LN_EXPORT std::int32_t LN_STDCALL get_data_name(std::int32_t index, lithonote::HostString* name);
LN_EXPORT std::int32_t LN_STDCALL create_data(std::int32_t code,
                                              lithonote::TBasicAdditionalData** object);
LN_EXPORT std::int32_t LN_STDCALL destroy_data(lithonote::TBasicAdditionalData** object);
LN_EXPORT std::int32_t LN_STDCALL is_depth_text(std::int32_t code);
LN_EXPORT std::int32_t LN_STDCALL get_depth_text_count(lithonote::TBasicAdditionalData* object,
                                                       std::int32_t column);
// Two-call protocol: with no buffer (or one too small) returns the size needed, terminator
// included; with a big enough buffer fills it and the depth and returns 0; -1 on bad arguments.
LN_EXPORT std::int32_t LN_STDCALL get_depth_text(lithonote::TBasicAdditionalData* object,
                                                 std::int32_t column, std::int32_t row,
                                                 lithonote::TDepth* depth, char16_t* buffer,
                                                 std::int32_t size);

namespace lithonote {
using GetDataCountFn = decltype(&::get_data_count);
using GetDataNameFn = decltype(&::get_data_name);
using CreateDataFn = decltype(&::create_data);
using DestroyDataFn = decltype(&::destroy_data);
using IsDepthTextFn = decltype(&::is_depth_text);
using GetDepthTextCountFn = decltype(&::get_depth_text_count);
using GetDepthTextFn = decltype(&::get_depth_text);
}  // namespace lithonote
