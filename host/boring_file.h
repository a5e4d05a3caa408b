// A boring file as a log host reads it: the document's root handed to the data add-on's
// get, which fills the text column data object from its "追加テキストデータ" subtree.
#pragma once
#include <cstdint>
#include <filesystem>

#include "common/basic_additional_data.h"
#include "host/addon_library.h"
#include "sdk/xml_document.h"
#include "util/xml/xml_node.h"

namespace lithonote::host {

using sdk::DocumentElement;

// The number of rows get reports. Throws std::runtime_error naming the file when it cannot
// be read as XML.
std::int32_t ReadBoringFile(const std::filesystem::path& file, const AddonLibrary& data_addon,
                            TBasicAdditionalData* data);

}  // namespace lithonote::host
