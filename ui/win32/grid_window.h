// What the string grid's window shows: the cells painted from the grid model (fixed rows and
// columns, grid lines, band and cursor colours, the selection, merged cells, comment marks,
// the grid's fonts) and its vertical scroll bar. The presenter's window procedure calls these;
// input goes to the model as for every control.
#pragma once
#include <windows.h>

#include "ui/model/string_grid.h"

namespace lithonote::ui::win32 {

// Paints the client area (of that size) into dc, through an off-screen bitmap so that a
// repaint after each key does not flicker.
void PaintGrid(HDC dc, const RECT& client, TStringGrid& grid, bool focused);

// How many normal rows the window's client area shows whole (at least one).
int ShownRows(HWND window, const TStringGrid& grid);

// The scroll bar brought to the grid's rows and first shown row.
void ShowGridScrollBar(HWND window, const TStringGrid& grid);

// A scroll bar or mouse wheel message applied to the grid's first shown row; true when it
// moved.
bool ScrollGrid(HWND window, TStringGrid& grid, UINT message, WPARAM wparam);

}  // namespace lithonote::ui::win32
