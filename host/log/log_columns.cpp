#include "host/log/log_columns.h"

#include <algorithm>

namespace lithonote::host {
namespace {
std::int32_t g_output_language = kLanguageJapanese;
}  // namespace

const std::vector<HostColumn>& LogColumns() {
    static const std::vector<HostColumn> columns{
        {HostColumnType::DepthScale, u"標尺", 1000, false},
        {HostColumnType::Depth, u"深度", 1100, false},
        {HostColumnType::SoilColumn, u"柱状図", 1200, false},
        {HostColumnType::SoilName, u"土質名", 2000, true},
        {HostColumnType::Groundwater, u"孔内水位", 1000, true},
        {HostColumnType::Notes, u"記事", 4000, false},
        {HostColumnType::NValue, u"N値", 4800, true},
    };
    return columns;
}

std::int32_t LN_CDECL GetLogColumn(std::int32_t index, std::int32_t* type, char16_t* buffer,
                                   std::int32_t capacity) {
    const auto& columns = LogColumns();
    if (index == -1) {
        return static_cast<std::int32_t>(columns.size());
    }
    if (index < 0 || static_cast<std::size_t>(index) >= columns.size()) {
        return -1;
    }
    const auto& column = columns[static_cast<std::size_t>(index)];
    if (type != nullptr) {
        *type = static_cast<std::int32_t>(column.type);
    }
    const auto length = static_cast<std::int32_t>(column.caption.size());
    if (buffer != nullptr && capacity > 0) {
        const auto copied = static_cast<std::size_t>(std::min(length, capacity));
        std::copy_n(column.caption.begin(), copied, buffer);
    }
    return length;
}

void SetOutputLanguage(std::int32_t language) {
    g_output_language = language;
}

std::int32_t LN_CDECL GetOutputLanguage() {
    return g_output_language;
}

}  // namespace lithonote::host
