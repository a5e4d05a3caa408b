/*
 * Paints a string grid model into its window and sets the vertical scroll bar from the model's
 * view. PaintGrid draws into an off-screen bitmap and copies it to the target at the end. It makes
 * the grid's three fonts and a line pen, picks the fixed and scrolled rows and columns that can
 * show, and paints each cell through PaintCell. It then draws each cell's right and bottom lines
 * and frames the cursor cell when focused. ShowGridScrollBar uses row numbers directly as the
 * bar's range and position.
 */
#include "ui/win32/grid_window.h"

#include <algorithm>
#include <vector>

#include "ui/win32/ui_fonts.h"

namespace lithonote::ui::win32 {
namespace {

// The cells' text, where it is not selected.
constexpr COLORREF kTextColour = 0x000000;
// The comment mark: a triangle in the cell's top right corner, this many pixels on a side.
constexpr int kCommentMark = 6;

// Owns the fonts made for one paint and deletes each non-null one when it leaves scope; copying is
// deleted so no handle is deleted twice.
struct TGridFonts {
    explicit TGridFonts(const TStringGrid& grid)
        : normal(Make(grid.Font)),
          header(Make(grid.HeaderFont)),
          active(Make(grid.ActiveCellFont)) {}
    ~TGridFonts() {
        for (HFONT font : {normal, header, active}) {
            if (font != nullptr) {
                ::DeleteObject(font);
            }
        }
    }
    TGridFonts(const TGridFonts&) = delete;
    TGridFonts& operator=(const TGridFonts&) = delete;

    static HFONT Make(const TGridFont& font) {
        return CreateUiFont(font.Name, font.Height, font.Bold);
    }
    HFONT normal;
    HFONT header;
    HFONT active;
};

// Left, and anything the switch does not name, falls through to DT_LEFT.
UINT HorizontalFlags(THorizontalAlign align) {
    switch (align) {
        case THorizontalAlign::Centre:
            return DT_CENTER;
        case THorizontalAlign::Right:
            return DT_RIGHT;
        case THorizontalAlign::Left:
            break;
    }
    return DT_LEFT;
}

UINT VerticalFlags(TVerticalAlign align) {
    switch (align) {
        case TVerticalAlign::Top:
            return DT_TOP;
        case TVerticalAlign::Bottom:
            return DT_BOTTOM;
        case TVerticalAlign::Centre:
            break;
    }
    return DT_VCENTER;
}

// An opaque ExtTextOut with no text fills the rectangle with the background colour just set; that
// colour stays selected in the DC afterwards.
void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    ::SetBkColor(dc, colour);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void Line(HDC dc, int x0, int y0, int x1, int y1) {
    ::MoveToEx(dc, x0, y0, nullptr);
    ::LineTo(dc, x1, y1);
}

// The rows or columns the client area can show: the fixed ones, then the scrolled ones, at most
// `most` in all (a grid of many rows paints only what fits).
std::vector<std::int32_t> ShownIndexes(std::int32_t fixed, std::int32_t first, std::int32_t count,
                                       std::int32_t most) {
    // Example: fixed 1, first 5, count 10, most 4 gives [0, 5, 6, 7]. A first below fixed is
    // raised to fixed so no fixed index repeats.
    std::vector<std::int32_t> indexes;
    for (std::int32_t i = 0; i < std::min(fixed, count); ++i) {
        indexes.push_back(i);
    }
    for (std::int32_t i = std::max(first, fixed);
         i < count && static_cast<std::int32_t>(indexes.size()) < most; ++i) {
        indexes.push_back(i);
    }
    return indexes;
}

void PaintCell(HDC dc, TStringGrid& grid, const TGridFonts& fonts, std::int32_t col,
               std::int32_t row, const RECT& cell) {
    const bool fixed = col < grid.FixedCols || row < grid.FixedRows;
    const TGridRect& selection = grid.Selection();
    // Fixed cells never take the selection colour, and only fixed cells can be active headers, so
    // at most one of the two overrides below applies.
    const bool selected = !fixed && selection.Contains(col, row);
    // The header cells of the cursor's row and column show where it is.
    const bool active_header = fixed && ((row < grid.FixedRows && col == grid.Col()) ||
                                         (col < grid.FixedCols && row == grid.Row()));
    COLORREF brush = grid.CellColour(col, row);
    COLORREF text_colour = kTextColour;
    HFONT font = fixed ? fonts.header : fonts.normal;
    if (active_header) {
        brush = grid.ActiveCellColour;
        font = fonts.active != nullptr ? fonts.active : font;
    }
    if (selected) {
        brush = grid.SelectionColour;
        text_colour = grid.SelectionTextColour;
    }
    Fill(dc, cell, brush);
    if (fixed) {
        // Headers stand out as raised, as a grid's headers do.
        RECT edge = cell;
        ::DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_TOPLEFT);
    }
    const std::u16string text = grid.DisplayText(col, row);
    if (!text.empty()) {
        THorizontalAlign horizontal;
        TVerticalAlign vertical;
        grid.Alignment(col, row, horizontal, vertical);
        // Text is inset 3 pixels from the sides and 1 from top and bottom so it does not touch the
        // grid lines.
        RECT inner{cell.left + 3, cell.top + 1, cell.right - 3, cell.bottom - 1};
        // The font is selected only when it exists, and the old one is put back afterwards.
        HGDIOBJ old = font != nullptr ? ::SelectObject(dc, font) : nullptr;
        ::SetTextColor(dc, text_colour);
        ::SetBkMode(dc, TRANSPARENT);
        ::DrawTextW(dc, reinterpret_cast<LPCWSTR>(text.c_str()), static_cast<int>(text.size()),
                    &inner,
                    DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | HorizontalFlags(horizontal) |
                        VerticalFlags(vertical));
        if (old != nullptr) {
            ::SelectObject(dc, old);
        }
    }
    if (!grid.Comment(col, row).empty()) {
        // Example: a cell with right 100 and top 20 gets the points (93,20), (99,20), (99,26).
        const POINT corner[] = {{cell.right - 1 - kCommentMark, cell.top},
                                {cell.right - 1, cell.top},
                                {cell.right - 1, cell.top + kCommentMark}};
        // A brush is made for each commented cell and deleted after drawing; the null pen leaves
        // the triangle without an outline.
        HBRUSH mark = ::CreateSolidBrush(grid.CommentColour(col, row));
        HGDIOBJ old_brush = ::SelectObject(dc, mark);
        HGDIOBJ old_pen = ::SelectObject(dc, ::GetStockObject(NULL_PEN));
        ::Polygon(dc, corner, 3);
        ::SelectObject(dc, old_pen);
        ::SelectObject(dc, old_brush);
        ::DeleteObject(mark);
    }
}

}  // namespace

void PaintGrid(HDC target, const RECT& client, TStringGrid& grid, bool focused) {
    // Width and height are at least 1, so the bitmap never gets a zero size.
    const int width = std::max<int>(client.right - client.left, 1);
    const int height = std::max<int>(client.bottom - client.top, 1);
    HDC dc = ::CreateCompatibleDC(target);
    HBITMAP bitmap = ::CreateCompatibleBitmap(target, width, height);
    HGDIOBJ old_bitmap = ::SelectObject(dc, bitmap);
    const RECT all{0, 0, width, height};
    Fill(dc, all, ::GetSysColor(COLOR_WINDOW));

    const TGridFonts fonts(grid);
    HPEN lines = ::CreatePen(PS_SOLID, 1, grid.GridLineColour);
    HGDIOBJ old_pen = ::SelectObject(dc, lines);
    // Fixed rows, plus the rows that fit at default height, plus two for partial rows. Example:
    // height 200, row height 20 and one fixed row give 13. A zero row height is clamped to 1.
    const std::int32_t most_rows = grid.FixedRows + height / std::max(grid.DefaultRowHeight, 1) + 2;
    const auto rows = ShownIndexes(grid.FixedRows, grid.TopRow, grid.RowCount(), most_rows);
    // Columns are not capped. The loop below stops at the first column past the right edge.
    const auto cols = ShownIndexes(grid.FixedCols, grid.LeftCol, grid.ColCount(), grid.ColCount());
    for (const std::int32_t row : rows) {
        // Rows stop once a row's top, measured in column 0, is past the bottom of the bitmap.
        if (grid.CellBounds(0, row).Top >= height) {
            break;
        }
        for (const std::int32_t col : cols) {
            const TMergeInfo merge = grid.MergeInfo(col, row);
            if (merge.Kind == TMergeKind::Covered) {
                continue;  // painted with the first cell of its range
            }
            TGridRect bounds = grid.CellBounds(col, row);
            if (bounds.Left >= width) {
                break;
            }
            if (merge.Kind == TMergeKind::First) {
                // A merged range spans to its last column's right and its last row's bottom.
                // Example: width 2, height 3 at column 4, row 2 takes its right from column 5 and
                // its bottom from row 4.
                bounds.Right = grid.CellBounds(col + merge.Width - 1, row).Right;
                bounds.Bottom = grid.CellBounds(col, row + merge.Height - 1).Bottom;
            }
            const RECT cell{bounds.Left, bounds.Top, bounds.Right, bounds.Bottom};
            PaintCell(dc, grid, fonts, col, row, cell);
            // The lines sit on the cell's own last pixel column and row, so each cell draws its
            // right and bottom border.
            Line(dc, cell.right - 1, cell.top, cell.right - 1, cell.bottom);
            Line(dc, cell.left, cell.bottom - 1, cell.right, cell.bottom - 1);
        }
    }
    // The cursor cell is framed while the grid (or its editor) has the focus.
    if (focused && grid.Row() >= grid.FixedRows &&
        (grid.Row() >= grid.TopRow || grid.TopRow < grid.FixedRows)) {
        const TGridRect bounds = grid.CellBounds(grid.Col(), grid.Row());
        // The frame is one pixel short on the right and bottom, so it stays inside the grid lines.
        RECT frame{bounds.Left, bounds.Top, bounds.Right - 1, bounds.Bottom - 1};
        ::DrawFocusRect(dc, &frame);
    }
    ::SelectObject(dc, old_pen);
    ::DeleteObject(lines);
    ::BitBlt(target, client.left, client.top, width, height, dc, 0, 0, SRCCOPY);
    ::SelectObject(dc, old_bitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
}

void ShowGridScrollBar(HWND window, const TStringGrid& grid) {
    // The bar's positions are the rows themselves, so that a position names the top row.
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = grid.FixedRows;
    // nMax is kept at FixedRows or more and nPage at 1 or more, so a grid with no scrolled rows
    // still gets a valid range.
    info.nMax = std::max(grid.RowCount() - 1, grid.FixedRows);
    info.nPage = static_cast<UINT>(std::max(grid.VisibleRowCount(), 1));
    info.nPos = std::max(grid.TopRow, grid.FixedRows);
    ::SetScrollInfo(window, SB_VERT, &info, TRUE);
}

}  // namespace lithonote::ui::win32
