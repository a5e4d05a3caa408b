/*
 * Turns clipboard text into rows of cell strings and back: ParseGridText cuts the text at line
 * feeds, drops a carriage return ending a line and splits each line at tabs, while GridText joins
 * cells with tabs and ends every row with CR LF.
 */
#include "ui/model/grid_text.h"

namespace lithonote::ui {

TGridTextRows ParseGridText(std::u16string_view text) {
    TGridTextRows rows;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(u'\n', start);
        std::u16string_view line = text.substr(
            start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start);
        if (!line.empty() && line.back() == u'\r') {
            line.remove_suffix(1);
        }
        auto& cells = rows.emplace_back();
        std::size_t from = 0;
        for (std::size_t tab; (tab = line.find(u'\t', from)) != std::u16string_view::npos;) {
            cells.emplace_back(line.substr(from, tab - from));
            from = tab + 1;
        }
        // A line without tabs still gives one cell, so an empty line in the middle becomes a row
        // of one empty cell.
        cells.emplace_back(line.substr(from));
        // After a final line feed the loop test stops instead, so "a\tb\r\n" gives the single row
        // {"a", "b"}.
        if (end == std::u16string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return rows;
}

std::u16string GridText(const TGridTextRows& rows) {
    std::u16string text;
    for (const auto& cells : rows) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) {
                text += u'\t';
            }
            text += cells[i];
        }
        text += u"\r\n";
    }
    return text;
}

}  // namespace lithonote::ui
