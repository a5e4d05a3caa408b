// What the layout tests share: a measure like a monospaced font, the columns and marks of a laid
// out log, and the faults of a page's layout (texts over texts, lines through texts).
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "host/log/log_pages.h"

namespace lithonote::host::testing {

// One metre of depth in ScaledDepth units; the tests divide depths by the scale to get lengths on
// the page, so 150000 (1.5 m) at 1:100 lies 1500 under the body's top.
constexpr ScaledDepth kMetre = 100000;

// Latin letters and digits half as wide as the others, as in a Japanese font.
inline std::int32_t Measure(const std::u16string& text, std::int32_t points) {
    std::int32_t width = 0;
    for (const char16_t c : text) {
        // Code units below 0x80 take 18 per point and all others 35, so "00.00" at 7 points
        // measures 5 × 7 × 18 = 630.
        width += c < 0x80 ? points * 18 : points * 35;
    }
    return width;
}

inline PageSettings Settings(std::int32_t scale, std::optional<Paper> paper = std::nullopt) {
    // Only the scale and the paper vary between tests; the other two settings stay false and
    // empty.
    return {scale, paper, false, std::nullopt};
}

// Paper sizes in hundredths of a millimetre, as A4 is 210 by 297 mm.
constexpr Paper kA4{21000, 29700};
constexpr Paper kA3Landscape{42000, 29700};

// Gives the first column of the type, or nullptr when the layout left no such column out.
inline const PlacedColumn* FindPlaced(const LogPages& log, HostColumnType type) {
    const auto found =
        std::find_if(log.columns.begin(), log.columns.end(),
                     [&](const PlacedColumn& column) { return column.type == type; });
    return found == log.columns.end() ? nullptr : &*found;
}

// The marks of one kind that start in the column's body (a line: that stay in the column).
inline std::vector<LogMark> MarksIn(const LogPages& log, const LogPage& page,
                                    const PlacedColumn& column, MarkKind kind) {
    std::vector<LogMark> marks;
    for (const auto& mark : page.marks) {
        // A text is placed by its box's top left corner, any other mark by its start point.
        const std::int32_t x = mark.kind == MarkKind::Text ? mark.box.x1 : mark.x;
        const std::int32_t y = mark.kind == MarkKind::Text ? mark.box.y1 : mark.y;
        // All bounds are inclusive. For a line the end's x must also lie in the column, so a line
        // running into a neighbouring column is not counted, while its end's y is not checked.
        if (mark.kind == kind && x >= column.x && x <= column.x + column.width &&
            y >= log.body_top && y <= page.body_bottom &&
            (kind != MarkKind::Line ||
             (mark.x2 >= column.x && mark.x2 <= column.x + column.width))) {
            marks.push_back(mark);
        }
    }
    return marks;
}

inline std::vector<std::u16string> TextsIn(const LogPages& log, const LogPage& page,
                                           const PlacedColumn& column) {
    std::vector<std::u16string> texts;
    for (const auto& mark : MarksIn(log, page, column, MarkKind::Text)) {
        texts.push_back(mark.text);
    }
    return texts;
}

// Whether the segment runs through the box's inside.
inline bool Crosses(const LogMark& line, const Box& box) {
    // Clips the segment with the parameter t from 0 to 1: an edge with p < 0 raises the entry t,
    // one with p > 0 lowers the exit t. For the line y = 5 from x 0 to 10 and the box x 2..4, the
    // entry is 2/10 and the exit 4/10.
    const double dx = line.x2 - line.x;
    const double dy = line.y2 - line.y;
    double low = 0;
    double high = 1;
    const double edges[4][2] = {{-dx, static_cast<double>(line.x - box.x1)},
                                {dx, static_cast<double>(box.x2 - line.x)},
                                {-dy, static_cast<double>(line.y - box.y1)},
                                {dy, static_cast<double>(box.y2 - line.y)}};
    for (const auto& [p, q] : edges) {
        if (p == 0) {
            // Parallel to an edge and on it or outside: the segment at most touches the box.
            if (q <= 0) {
                return false;
            }
            continue;
        }
        (p < 0 ? low : high) = p < 0 ? std::max(low, q / p) : std::min(high, q / p);
        if (low >= high) {
            return false;
        }
    }
    const double x = line.x + dx * (low + high) / 2;
    const double y = line.y + dy * (low + high) / 2;
    // The clipped piece's midpoint (x 3 in the example) must lie strictly inside, so a line along
    // an edge or through only a corner is no fault.
    return box.x1 < x && x < box.x2 && box.y1 < y && y < box.y2;
}

// Every text over another and every line or frame side through a text, on every page.
inline std::vector<std::string> LayoutFaults(const LogPages& log) {
    std::vector<std::string> faults;
    for (std::size_t index = 0; index < log.pages.size(); ++index) {
        std::vector<LogMark> texts, lines;
        for (const auto& mark : log.pages[index].marks) {
            if (mark.kind == MarkKind::Text) {
                texts.push_back(mark);
            } else if (mark.kind == MarkKind::Line) {
                lines.push_back(mark);
            } else if (mark.kind == MarkKind::Frame) {
                // A frame is checked as its four sides, top, right, bottom and left.
                for (const auto& [x1, y1, x2, y2] : {std::array{mark.x, mark.y, mark.x2, mark.y},
                                                     {mark.x2, mark.y, mark.x2, mark.y2},
                                                     {mark.x, mark.y2, mark.x2, mark.y2},
                                                     {mark.x, mark.y, mark.x, mark.y2}}) {
                    lines.push_back({MarkKind::Line, x1, y1, x2, y2});
                }
            }
        }
        const std::string page = "page " + std::to_string(index + 1) + ": ";
        for (std::size_t i = 0; i < texts.size(); ++i) {
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                // Each pair of texts is tested once, reported at the first one's top.
                if (texts[i].box.Overlaps(texts[j].box)) {
                    faults.push_back(page + "two texts overlap at y " +
                                     std::to_string(texts[i].box.y1));
                }
            }
            // Only texts are faulted; lines crossing each other are not.
            for (const auto& line : lines) {
                if (Crosses(line, texts[i].box)) {
                    faults.push_back(page + "a line crosses a text at y " +
                                     std::to_string(texts[i].box.y1));
                }
            }
        }
    }
    return faults;
}

}  // namespace lithonote::host::testing
