// What the string grid's window shows: the cells painted from the grid model (fixed rows and
// columns, grid lines, band and cursor colours, the selection, merged cells, comment marks,
// the grid's fonts) and its vertical scroll bar, both as the model's view stands. The window
// never scrolls the grid itself: its scroll input goes to the model as every input does.
#pragma once
#include <windows.h>

#include "ui/model/string_grid.h"

namespace lithonote::ui::win32 {

// Paints the client area (of that size) into dc, through an off-screen bitmap so that a
// repaint after each key does not flicker.
void PaintGrid(HDC dc, const RECT& client, TStringGrid& grid, bool focused);

// The scroll bar brought to the grid's rows and first shown row.
void ShowGridScrollBar(HWND window, const TStringGrid& grid);

}  // namespace lithonote::ui::win32
