// What a host hands the user-interface add-ons as "the current boring": opaque to them but
// for its additional-data store, looked up by identifier text.
#pragma once
#include "common/basic_additional_data.h"
#include "abi/abi.h"
#include "abi/host_string.h"

namespace lithonote {

class TAdditionalDataStore {
  public:
    // The object kept under the identifier, or null; the store keeps ownership.
    virtual TBasicAdditionalData* LN_CDECL Find(const HostString& identifier) = 0;

  protected:
    ~TAdditionalDataStore() = default;
};

class TBoringData {
  public:
    virtual TAdditionalDataStore& LN_CDECL AdditionalDataStore() = 0;

  protected:
    ~TBoringData() = default;
};

}  // namespace lithonote
