// Cells as the clipboard carries them: cells of a row separated by tabs, rows ended by line
// ends (CR LF written; a line feed alone read as well).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace lithonote::ui {

using TGridTextRows = std::vector<std::vector<std::u16string>>;

// The rows of a clipboard text: a row a line, its cells split at tabs. A carriage return before a
// line feed belongs to the line end, and a last line end starts no further row; the empty text
// has no rows.
TGridTextRows ParseGridText(std::u16string_view text);

// The clipboard text of rows of cells: tabs between cells, CR LF after every row.
std::u16string GridText(const TGridTextRows& rows);

}  // namespace lithonote::ui
