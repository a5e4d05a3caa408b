// The columns of lnhost's own small log, and the get-column and output-language accessers
// through which the viewer add-on learns about them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "interface/host_callbacks.h"

namespace lithonote::host {

struct HostColumn {
    std::int32_t type;  // the host column type the viewer's insertion position names
    std::u16string caption;
    std::int32_t width;  // 1/100 mm
};

// 標尺 (the depth scale), 深度, 柱状図 and 記事, in log order.
const std::vector<HostColumn>& LogColumns();

// Answers for the columns above.
std::int32_t LN_CDECL GetLogColumn(std::int32_t index, std::int32_t* type, char16_t* buffer,
                                   std::int32_t capacity);

// The output language the accesser answers; Japanese until set.
void SetOutputLanguage(std::int32_t language);
std::int32_t LN_CDECL GetOutputLanguage();

}  // namespace lithonote::host
