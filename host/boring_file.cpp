#include "host/boring_file.h"

#include <stdexcept>

#include "interface/text_column_xml_exports.h"

namespace lithonote::host {

std::int32_t ReadBoringFile(const std::filesystem::path& file, const AddonLibrary& data_addon,
                            TBasicAdditionalData* data) {
    TDwXmlDocument document;
    if (!sdk::ReadXmlDocument(file, document)) {
        throw std::runtime_error(file.string() + " is not a readable boring file");
    }
    TDwXmlNode* boring = DocumentElement(document);
    if (boring == nullptr) {
        throw std::runtime_error(file.string() + " has no document element");
    }
    return data_addon.Export<XmlGetFn>("get")(boring, data);
}

}  // namespace lithonote::host
