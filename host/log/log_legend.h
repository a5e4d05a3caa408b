// The soil legend: a swatch of each group's hatch that the log's layers use, with its caption.
// On paper, rows at each page's foot; on one tall page, a list beside the log.
#pragma once
#include <cstdint>
#include <vector>

#include "host/log/log_marks.h"

namespace lithonote::host {

// The groups that appear in the log, in the order of their captions.
std::vector<LogPattern> GroupsOf(const LogContent& content);

// The legend's rows from `left` to `right`: each entry's place, and their height.
struct LegendRows {
    std::vector<std::pair<std::int32_t, std::int32_t>> places;  // the caption's, then each group's
    std::int32_t height = 0;
};
LegendRows LayOutLegendRows(const std::vector<LogPattern>& groups, std::int32_t left,
                            std::int32_t right, const FontSizes& sizes, const TextMetrics& metrics);
void SoilLegendRows(PageBuilder& b, const std::vector<LogPattern>& groups, const LegendRows& rows,
                    std::int32_t top);

std::int32_t SoilLegendListHeight(const std::vector<LogPattern>& groups);
void SoilLegendList(PageBuilder& b, const std::vector<LogPattern>& groups, std::int32_t x,
                    std::int32_t y);

}  // namespace lithonote::host
