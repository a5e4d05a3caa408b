// `get` and `build`, compiled into each add-on that exports them.
#include "interface/text_column_xml_exports.h"
#include "common/text_column_xml.h"

// An exception must not unwind into a host that cannot catch it: it becomes the failure result.
LN_EXPORT std::int32_t LN_STDCALL get(lithonote::TDwXmlNode* node,
                                      lithonote::TBasicAdditionalData* data) {
    try {
        return lithonote::ReadTextColumnXml(node, data);
    } catch (...) {
        return 0;
    }
}

LN_EXPORT std::int32_t LN_STDCALL build(lithonote::TDwXmlNode* node,
                                        lithonote::TBasicAdditionalData* data) {
    try {
        return lithonote::BuildTextColumnXml(node, data);
    } catch (...) {
        return 0;
    }
}
