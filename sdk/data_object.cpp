/*
 * Makes a text column data object through the data add-on's create_data and gives it back to its
 * destroy_data when the wrapper goes.
 */
#include "sdk/data_object.h"

#include <stdexcept>

#include "common/version_code.h"
#include "interface/data_exports.h"

namespace lithonote::sdk {

DataObject::DataObject(const AddonLibrary& data_addon) : data_addon_(data_addon) {
    const auto code = static_cast<std::int32_t>(kTextColumnDataCode);
    // The add-on must answer with the very code it was asked for and fill object_. Otherwise the
    // constructor throws, and no destructor runs for this wrapper.
    if (data_addon_.Export<exports::CreateData>()(code, &object_) != code || object_ == nullptr) {
        throw std::runtime_error(data_addon_.File().string() + " made no text column data");
    }
}

DataObject::~DataObject() {
    // When no destroy_data export is found, nothing is called.
    if (const auto destroy = data_addon_.FindExport<exports::DestroyData>()) {
        destroy(&object_);
    }
}

}  // namespace lithonote::sdk
