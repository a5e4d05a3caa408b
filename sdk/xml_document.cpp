#include "sdk/xml_document.h"

#include "util/xml/xml_file.h"

namespace lithonote::sdk {

bool ReadXmlDocument(const std::filesystem::path& file, TDwXmlDocument& document) {
    return ReadXmlFile(file, document, kEncodingUndetermined);
}

bool WriteXmlDocument(const std::filesystem::path& file, TDwXmlDocument& document) {
    return WriteXmlFile(file, document, document.CompactEmpty);
}

TDwXmlNode* DocumentElement(TDwXmlDocument& document) {
    for (const auto& node : document.Root.Children) {
        if (node->NodeType == kXmlElement) {
            return node.get();
        }
    }
    return nullptr;
}

}  // namespace lithonote::sdk
