#include "host/boring_file.h"

#include <stdexcept>

#include "interface/text_column_xml_exports.h"
#include "util/xml/xml_file.h"

namespace lithonote::host {

TDwXmlNode* DocumentElement(TDwXmlDocument& document) {
    for (const auto& node : document.Root.Children) {
        if (node->NodeType == kXmlElement) {
            return node.get();
        }
    }
    return nullptr;
}

std::int32_t ReadBoringFile(const std::filesystem::path& file, const AddonLibrary& data_addon,
                            TBasicAdditionalData* data) {
    TDwXmlDocument document;
    if (!ReadXmlFile(file, document, kEncodingUndetermined)) {
        throw std::runtime_error(file.string() + " is not a readable boring file");
    }
    TDwXmlNode* boring = DocumentElement(document);
    if (boring == nullptr) {
        throw std::runtime_error(file.string() + " has no document element");
    }
    return data_addon.Export<XmlGetFn>("get")(boring, data);
}

}  // namespace lithonote::host
