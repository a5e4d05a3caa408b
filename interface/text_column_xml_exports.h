// The XML exchange of the text column: `get` fills a data object from the "追加テキストデータ"
// child of a host node, `build` appends that child. Exported by lithonote_data and
// lithonote_editor alike.
//
// The exports are listed once below, an entry each: X(lookup name, result, exported name,
// (parameters)). Of each entry LN_DECLARE_EXPORTS makes the prototype, the pointer type
// <lookup name>Fn and exports::<lookup name>, the name a host looks the export up by
// (interface/export_list.h).
#pragma once
#include <cstdint>

#include "common/basic_additional_data.h"
#include "interface/export_list.h"
#include "util/xml/xml_node.h"

// clang-format off
#define LN_TEXT_COLUMN_XML_EXPORTS(X)                                                              \
    /* Number of rows now in the object; 0 for an object of another kind or without the */         \
    /* column. */                                                                                  \
    X(XmlGet, std::int32_t, get,                                                                   \
      (lithonote::TDwXmlNode* node, lithonote::TBasicAdditionalData* data))                        \
    /* Number of rows written; 0 for an object of another kind, or one without rows. */            \
    X(XmlBuild, std::int32_t, build,                                                               \
      (lithonote::TDwXmlNode* node, lithonote::TBasicAdditionalData* data))
// clang-format on

LN_DECLARE_EXPORTS(LN_TEXT_COLUMN_XML_EXPORTS)
