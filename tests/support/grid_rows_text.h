// The data rows of a grid of the editing windows' shape (row header, then two columns), one
// "first|second" line a row: what a test compares with what a person reads in the window.
#pragma once
#include <cstdint>
#include <string>

#include "platform/utf8.h"
#include "ui/model/string_grid.h"

namespace lithonote::testing {

inline std::string DataRowsText(const ui::TStringGrid& grid) {
    std::string rows;
    for (std::int32_t row = grid.FixedRows; row < grid.RowCount(); ++row) {
        rows +=
            platform::ToUtf8(grid.Cell(1, row)) + "|" + platform::ToUtf8(grid.Cell(2, row)) + "\n";
    }
    return rows;
}

}  // namespace lithonote::testing
