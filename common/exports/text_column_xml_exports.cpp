// `get` and `build`, linked into each add-on that exports them.
#include "interface/text_column_xml_exports.h"
#include "common/exports/export_guard.h"
#include "common/text_column_xml.h"

LN_EXPORT std::int32_t LN_STDCALL get(lithonote::TDwXmlNode* node,
                                      lithonote::TBasicAdditionalData* data) {
    // An exception gives kFalse; otherwise the row count from ReadTextColumnXml, which is also 0
    // for an unusable node or object.
    return lithonote::GuardedExport(lithonote::kFalse,
                                    [&] { return lithonote::ReadTextColumnXml(node, data); });
}

LN_EXPORT std::int32_t LN_STDCALL build(lithonote::TDwXmlNode* node,
                                        lithonote::TBasicAdditionalData* data) {
    // An exception gives kFalse; otherwise the number of rows written.
    return lithonote::GuardedExport(lithonote::kFalse,
                                    [&] { return lithonote::BuildTextColumnXml(node, data); });
}
