// A text column data object as a host holds one: made by the data add-on's create_data and
// given back to its destroy_data, never deleted by the host, and the host's in between.
#pragma once

#include "common/basic_additional_data.h"
#include "sdk/addon_library.h"

namespace lithonote::sdk {

class DataObject {
  public:
    // Throws std::runtime_error when the data add-on makes none. The add-on must stay loaded
    // for the object's life.
    explicit DataObject(const AddonLibrary& data_addon);
    ~DataObject();
    DataObject(const DataObject&) = delete;
    DataObject& operator=(const DataObject&) = delete;

    TBasicAdditionalData* Get() const { return object_; }

  private:
    const AddonLibrary& data_addon_;
    TBasicAdditionalData* object_ = nullptr;
};

}  // namespace lithonote::sdk
