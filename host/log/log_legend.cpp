/*
 * Builds the soil legend from the hatch groups that the layers use. GroupsOf collects the groups.
 * For paper, LayOutLegendRows works out each entry's offset in rows across the page and
 * SoilLegendRows draws them from a given top. For one tall page, SoilLegendListHeight and
 * SoilLegendList stack the entries one per row. Both layouts draw the bold caption first, then
 * each group's framed pattern swatch with its caption to its right.
 */
#include "host/log/log_legend.h"

#include <array>

#include "interface/drawing.h"

namespace lithonote::host {
namespace {

constexpr std::int32_t kSwatchWidth = 1000;
constexpr std::int32_t kSwatchHeight = 500;
constexpr std::int32_t kSwatchGap = 150;  // between a swatch and its caption
constexpr std::int32_t kEntryGap = 500;   // between entries of a row
constexpr std::int32_t kLegendRow = 700;
const std::u16string kLegendCaption = u"土質凡例";

// The pattern fill and its frame share one rectangle, kSwatchWidth by kSwatchHeight from (x, y),
// and the fill is added first.
void Swatch(PageBuilder& b, LogPattern group, std::int32_t x, std::int32_t y) {
    LogMark fill{MarkKind::Pattern, x, y, x + kSwatchWidth, y + kSwatchHeight};
    fill.group = group;
    b.Add(fill);
    b.Frame(x, y, x + kSwatchWidth, y + kSwatchHeight);
}

// A swatch at x with its caption after it, the row's top at y.
void Entry(PageBuilder& b, LogPattern group, std::int32_t x, std::int32_t y) {
    Swatch(b, group, x, y);
    // The caption starts kSwatchGap past the swatch's right edge, at its vertical middle: for x =
    // 0 it is anchored at (1150, y + 250).
    b.Text(x + kSwatchWidth + kSwatchGap, y + kSwatchHeight / 2, kAnchorMiddleLeft, b.Sizes().cell,
           LogPatternCaption(group));
}

}  // namespace

std::vector<LogPattern> GroupsOf(const LogContent& content) {
    // One flag per pattern value, so a group used by many layers appears once, and groups come out
    // in pattern-value order, not layer order.
    std::array<bool, kLogPatternCount> present{};
    for (const auto& layer : content.host.layers) {
        present[static_cast<std::size_t>(layer.group)] = true;
    }
    std::vector<LogPattern> groups;
    for (std::size_t group = 0; group < present.size(); ++group) {
        if (present[group]) {
            groups.push_back(static_cast<LogPattern>(group));
        }
    }
    return groups;
}

LegendRows LayOutLegendRows(const std::vector<LogPattern>& groups, std::int32_t left,
                            std::int32_t right, const FontSizes& sizes,
                            const TextMetrics& metrics) {
    LegendRows rows;
    if (groups.empty()) {
        return rows;
    }
    std::int32_t x = left;
    std::int32_t y = 0;
    // A row wraps only when it already holds an entry (x > left), so an entry wider than the band
    // gets a row of its own. For left 0, right 10000 and widths 3000, 4000, 4000, the places are
    // (0, 0), (3500, 0), then (0, 700), since the third would end at 12000.
    const auto place = [&](std::int32_t width) {
        if (x > left && x + width > right) {
            x = left;
            y += kLegendRow;
        }
        rows.places.emplace_back(x, y);
        x += width + kEntryGap;
    };
    place(metrics.Width(kLegendCaption, sizes.caption));
    for (const LogPattern group : groups) {
        place(kSwatchWidth + kSwatchGap + metrics.Width(LogPatternCaption(group), sizes.cell));
    }
    // The height counts the last row too, so a single row is kLegendRow tall.
    rows.height = y + kLegendRow;
    return rows;
}

void SoilLegendRows(PageBuilder& b, const std::vector<LogPattern>& groups, const LegendRows& rows,
                    std::int32_t top) {
    if (groups.empty()) {
        return;
    }
    // The first place is the caption's; every y in places is relative to the rows' top.
    const auto& [x, y] = rows.places.front();
    b.Text(x, top + y + kSwatchHeight / 2, kAnchorMiddleLeft, b.Sizes().caption, kLegendCaption,
           true);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // The i + 1 skips the caption's place, so rows must come from LayOutLegendRows with these
        // same groups.
        const auto& place = rows.places[i + 1];
        Entry(b, groups[i], place.first, top + place.second);
    }
}

std::int32_t SoilLegendListHeight(const std::vector<LogPattern>& groups) {
    // A caption row plus one row per group: three groups take 4 × 700 = 2800.
    return groups.empty() ? 0 : static_cast<std::int32_t>(groups.size() + 1) * kLegendRow;
}

void SoilLegendList(PageBuilder& b, const std::vector<LogPattern>& groups, std::int32_t x,
                    std::int32_t y) {
    // Unlike SoilLegendRows, this does not check for empty groups, so an empty list still draws
    // the caption.
    b.Text(x, y, kAnchorTopLeft, b.Sizes().caption, kLegendCaption, true);
    for (const LogPattern group : groups) {
        y += kLegendRow;
        Entry(b, group, x, y);
    }
}

}  // namespace lithonote::host
