/*
 * Reads a boring file through the SDK and hands its root to the data add-on's get export.
 */
#include "host/boring_reading.h"

#include "interface/text_column_xml_exports.h"

namespace lithonote::host {

std::int32_t ReadBoringFile(const std::filesystem::path& file, const AddonLibrary& data_addon,
                            TBasicAdditionalData* data, BoringLogData* host,
                            std::vector<sdk::BoringFault>* faults) {
    // Passing a fault list selects the as-far-as-it-goes read, so a flawed file yields faults
    // instead of throwing.
    sdk::BoringFile boring(
        file, faults != nullptr ? sdk::BoringRead::AsFarAsItGoes : sdk::BoringRead::Whole);
    if (faults != nullptr) {
        *faults = boring.Faults();
    }
    if (host != nullptr) {
        *host = ReadBoringLogData(boring.Boring());
    }
    return data_addon.Export<exports::XmlGet>()(&boring.Boring(), data);
}

}  // namespace lithonote::host
