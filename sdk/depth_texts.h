// The depth texts of a data object as a host reads them to draw a column's body, through the
// data add-on's two-call export: first the size a row's text needs, then the text with its
// depth. Hosts differ in what they do with a row; what the export may answer does not.
#pragma once
#include <cstdint>
#include <vector>

#include "common/basic_additional_data.h"
#include "common/depth.h"
#include "abi/host_string.h"
#include "sdk/addon_library.h"

namespace lithonote::sdk {

struct DepthText {
    TDepth depth;  // null for a row without a depth: shown in a list, not drawable
    HostString text;
};

// Every row of the object's column in the add-on's order, through get_depth_text_count and
// get_depth_text. An answer outside the exports' protocol (a count below 0, a size below 1, or
// a text that is not handed over with 0) throws std::runtime_error naming the add-on, the row
// and the answer: a column read with a row left out would be drawn or saved as if it were all.
std::vector<DepthText> ReadDepthTexts(const AddonLibrary& data_addon, TBasicAdditionalData* object,
                                      std::int32_t column = 0);

}  // namespace lithonote::sdk
