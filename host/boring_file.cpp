#include "host/boring_file.h"

#include <stdexcept>

#include "common/text_column_data.h"
#include "interface/data_exports.h"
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

TDwXmlNode& ReadBoringDocument(const std::filesystem::path& file, TDwXmlDocument& document) {
    if (!ReadXmlFile(file, document, kEncodingUndetermined)) {
        throw std::runtime_error(file.string() + " is not a readable boring file");
    }
    TDwXmlNode* boring = DocumentElement(document);
    if (boring == nullptr) {
        throw std::runtime_error(file.string() + " has no document element");
    }
    return *boring;
}

HostData::HostData(const AddonLibrary& data_addon) : addon_(data_addon) {
    if (addon_.Export<CreateDataFn>("create_data")(kTextColumnDataVersion, &object_) !=
        kTextColumnDataVersion) {
        throw std::runtime_error("create_data refused the text column data type");
    }
}

HostData::~HostData() {
    addon_.Export<DestroyDataFn>("destroy_data")(&object_);
}

std::int32_t ReadBoringFile(const std::filesystem::path& file, const AddonLibrary& data_addon,
                            TBasicAdditionalData* data) {
    TDwXmlDocument document;
    return data_addon.Export<XmlGetFn>("get")(&ReadBoringDocument(file, document), data);
}

}  // namespace lithonote::host
