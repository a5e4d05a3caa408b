// What every page repeats around the columns' bodies: the heading, the header block of the
// boring's fields, the columns' frames and captions, and the page's number.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/log/log_marks.h"

namespace lithonote::host {

constexpr std::int32_t kMargin = 1000;

// One field of the header block where it stands on the page.
struct HeaderCell {
    Box label;
    Box value;
    std::u16string label_text;
    std::vector<std::u16string> value_lines;
};

struct HeaderBlock {
    std::vector<HeaderCell> cells;
    std::int32_t bottom;  // where the columns' headers may start
};

// The fields the block shows: the data's header, or the title's when it has none, and the
// scale on paper; framed cells in rows as wide as the page's room.
HeaderBlock LayOutHeader(const LogContent& content, const PageSettings& settings,
                         std::int32_t page_width, const FontSizes& sizes,
                         const TextMetrics& metrics);

// The heading, the file's name in the corner, the header block and the page's number.
void PageFrameMarks(PageBuilder& b, const LogContent& content, const HeaderBlock& header,
                    std::size_t page, bool numbered);

// Each column's frame down the page and its caption, wrapped inside its head.
void ColumnHeadMarks(PageBuilder& b);

// The height of the columns' heads: room for the viewer's header when its column is drawn.
std::int32_t ColumnHeadHeight(bool text_column);

}  // namespace lithonote::host
