#include "common/basic_additional_data.h"

namespace lithonote {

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
