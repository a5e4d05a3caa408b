#include "sdk/data_object.h"

#include <stdexcept>

#include "common/version_code.h"
#include "interface/data_exports.h"

namespace lithonote::sdk {

DataObject::DataObject(const AddonLibrary& data_addon) : data_addon_(data_addon) {
    const auto code = static_cast<std::int32_t>(kTextColumnDataCode);
    if (data_addon_.Export<CreateDataFn>("create_data")(code, &object_) != code ||
        object_ == nullptr) {
        throw std::runtime_error(data_addon_.File().string() + " made no text column data");
    }
}

DataObject::~DataObject() {
    if (const auto destroy =
            reinterpret_cast<DestroyDataFn>(data_addon_.FindExport("destroy_data"))) {
        destroy(&object_);
    }
}

}  // namespace lithonote::sdk
