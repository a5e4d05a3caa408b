// Base of every additional data object a host keeps. Hosts call the virtual operations by
// their position, so their order (destructor first, then the four below) is binding; they cross
// between host and add-on in both directions, so they take the host objects' C convention.
#pragma once
#include <cstdint>
#include <string>

#include "abi/abi.h"

namespace lithonote {

class TBasicAdditionalData {
  public:
    TBasicAdditionalData(std::u16string data_name, std::int32_t version)
        : DataName(std::move(data_name)), Version(version) {}
    virtual ~TBasicAdditionalData();
    virtual std::u16string LN_CDECL GetDataName() const;
    virtual std::int32_t LN_CDECL GetVersion() const;
    virtual std::int32_t LN_CDECL GetTag() const;
    virtual void LN_CDECL SetTag(std::int32_t tag);

    std::u16string DataName;
    std::int32_t Version;
    std::int32_t Tag = 0;

  protected:
    TBasicAdditionalData(const TBasicAdditionalData&) = default;
    TBasicAdditionalData& operator=(const TBasicAdditionalData&) = default;
};

}  // namespace lithonote
