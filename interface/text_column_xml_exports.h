// The XML exchange of the text column: `get` fills a data object from the "追加テキストデータ"
// child of a host node, `build` appends that child. Exported by lithonote_data and
// lithonote_editor alike.
#pragma once
#include <cstdint>

#include "common/basic_additional_data.h"
#include "interface/abi.h"
#include "util/xml/xml_node.h"

// Number of rows now in the object; 0 for an object of another kind or without the column.
LN_EXPORT std::int32_t LN_STDCALL get(lithonote::TDwXmlNode* node,
                                      lithonote::TBasicAdditionalData* data);
// Number of rows written; 0 for an object of another kind, or one without rows.
LN_EXPORT std::int32_t LN_STDCALL build(lithonote::TDwXmlNode* node,
                                        lithonote::TBasicAdditionalData* data);

namespace lithonote {
using XmlGetFn = decltype(&::get);
using XmlBuildFn = decltype(&::build);
}  // namespace lithonote
