// A data add-on whose depth-text exports answer outside their protocol, one fault a column:
// 0 a good row "ok" at 1.50 m; 1 a count below 0; 2 a good row, then a row whose size is 0;
// 3 a row refused as a bad argument; 4 a text that grew between the two calls.
#include <algorithm>

#include "interface/data_exports.h"

namespace {
constexpr char16_t kText[] = u"ok";
}  // namespace

LN_EXPORT std::int32_t LN_STDCALL get_depth_text_count(lithonote::TBasicAdditionalData*,
                                                       std::int32_t column) {
    return column == 1 ? -1 : column == 2 ? 2 : 1;
}

LN_EXPORT std::int32_t LN_STDCALL get_depth_text(lithonote::TBasicAdditionalData*,
                                                 std::int32_t column, std::int32_t row,
                                                 lithonote::TDepth* depth, char16_t* buffer,
                                                 std::int32_t size) {
    if (column == 3) {
        return -1;
    }
    if (column == 2 && row == 1) {
        return 0;
    }
    if (buffer == nullptr) {
        return 3;
    }
    if (column == 4) {
        return 4;
    }
    std::copy(kText, kText + 3, buffer);
    depth->ScaledValue = 150;
    return size == 3 ? 0 : -1;
}
