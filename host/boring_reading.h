// A boring file as a log host reads it: the document's root handed to the data add-on's
// get, which fills the text column data object from its "追加テキストデータ" subtree.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "common/basic_additional_data.h"
#include "host/addon_loading.h"
#include "host/log/boring_log_data.h"
#include "sdk/boring_file.h"
#include "sdk/data_object.h"
#include "sdk/xml_document.h"
#include "util/xml/xml_node.h"

namespace lithonote::host {

using sdk::DocumentElement;

// A text column data object the data add-on made, destroyed by it when this goes. A host
// destroys its data objects before it unloads the add-ons that wrote into them.
using HostData = sdk::DataObject;

// The number of rows get reports; the host's own data of the file into *host when given.
// Throws std::runtime_error naming the file and why when it cannot be read as a boring
// (sdk::BoringFile). A file cut short or with a contradicted byte-order mark is read as far
// as it goes when `faults` is given, which then says what is wrong; without it such a file
// throws.
std::int32_t ReadBoringFile(const std::filesystem::path& file, const AddonLibrary& data_addon,
                            TBasicAdditionalData* data, BoringLogData* host = nullptr,
                            std::vector<sdk::BoringFault>* faults = nullptr);

}  // namespace lithonote::host
