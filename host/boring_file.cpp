/*
 * Reads a boring file as XML and hands its root element to the data add-on's get export; when
 * asked, it first reads the host's own log data from that same root.
 */
#include "host/boring_file.h"

#include <stdexcept>

#include "interface/text_column_xml_exports.h"

namespace lithonote::host {

TDwXmlNode& ReadBoringDocument(const std::filesystem::path& file, TDwXmlDocument& document) {
    if (!sdk::ReadXmlDocument(file, document)) {
        throw std::runtime_error(file.string() + " is not a readable boring file");
    }
    TDwXmlNode* boring = DocumentElement(document);
    if (boring == nullptr) {
        throw std::runtime_error(file.string() + " has no document element");
    }
    return *boring;
}

std::int32_t ReadBoringFile(const std::filesystem::path& file, const AddonLibrary& data_addon,
                            TBasicAdditionalData* data, BoringLogData* host) {
    // The returned root reference points into this document, so the document must stay alive until
    // get below has returned.
    TDwXmlDocument document;
    TDwXmlNode& boring = ReadBoringDocument(file, document);
    if (host != nullptr) {
        *host = ReadBoringLogData(boring);
    }
    return data_addon.Export<XmlGetFn>("get")(&boring, data);
}

}  // namespace lithonote::host
