#include "common/basic_additional_data.h"

#include <cstddef>

#include "abi/host_string.h"

namespace lithonote {

// Hosts and add-ons read each other's data objects and strings field by field: the sizes and
// places are binding, for the hosts' 32-bit build (4-byte pointers) as for the 64-bit ones.
static_assert(sizeof(HostString) == (sizeof(void*) == 8 ? 32 : 24));
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(TBasicAdditionalData) == (sizeof(void*) == 8 ? 48 : 36));
static_assert(offsetof(TBasicAdditionalData, DataName) == sizeof(void*));
static_assert(offsetof(TBasicAdditionalData, Version) == (sizeof(void*) == 8 ? 40 : 28));
static_assert(offsetof(TBasicAdditionalData, Tag) == (sizeof(void*) == 8 ? 44 : 32));
#pragma GCC diagnostic pop

// Out of line so that the virtual table (and the type identity used by checked downcasts)
// has one home in each module.
TBasicAdditionalData::~TBasicAdditionalData() = default;
std::u16string TBasicAdditionalData::GetDataName() const {
    return DataName;
}
std::int32_t TBasicAdditionalData::GetVersion() const {
    return Version;
}
std::int32_t TBasicAdditionalData::GetTag() const {
    return Tag;
}
void TBasicAdditionalData::SetTag(std::int32_t tag) {
    Tag = tag;
}

}  // namespace lithonote
