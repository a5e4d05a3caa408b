// The columns of lnhost's log, and the get-column and output-language accessers through which
// the viewer add-on learns about them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "interface/host_callbacks.h"

namespace lithonote::host {

// lnhost's column types: the numbers the viewer's insertion position names.
enum class HostColumnType : std::int32_t {
    DepthScale = 5,    // 標尺
    Depth = 8,         // 深度
    SoilColumn = 19,   // 柱状図
    SoilName = 20,     // 土質名
    Groundwater = 22,  // 孔内水位
    Notes = 24,        // 記事
    NValue = 27,       // N値
};

struct HostColumn {
    HostColumnType type;
    std::u16string caption;
    std::int32_t width;  // 1/100 mm
    // Drawn only for a boring file that carries the host's own data (layers, notes, tests).
    bool host_data_only;
};

// Every column of lnhost's log, in log order.
const std::vector<HostColumn>& LogColumns();

// Answers for the columns above.
std::int32_t LN_CDECL GetLogColumn(std::int32_t index, std::int32_t* type, char16_t* buffer,
                                   std::int32_t capacity);

// The output language the accesser answers; Japanese until set.
void SetOutputLanguage(std::int32_t language);
std::int32_t LN_CDECL GetOutputLanguage();

}  // namespace lithonote::host
