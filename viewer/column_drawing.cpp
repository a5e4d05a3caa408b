/*
 * Draws the viewer column's header and the legend of the judgement table through the host's
 * drawing context. Every size is picked from a small/large pair by the context's ChooseSize.
 * DrawLegend draws a caption line, then a header row and one row per symbol-table entry, boxed by
 * horizontal and vertical lines, and returns the height it used. LegendSize reports the box the
 * host should reserve for the legend.
 */
#include "viewer/column_drawing.h"

#include "interface/host_callbacks.h"
#include "viewer/header_spacing.h"

namespace lithonote {
namespace {

// The column header's top offset: 1 mm below the column top, in the 1/100 mm units this file's
// sizes use.
constexpr std::int32_t kHeaderTop = 100;
// Gap between the symbol cell's right edge and where the description text starts.
constexpr std::int32_t kDescriptionInset = 200;

// Sizes as (small layout, large layout).
struct TSizePair {
    std::int32_t small, large;
};
constexpr TSizePair kTitleFont{7, 9};
constexpr TSizePair kRowFont{6, 8};
constexpr TSizePair kRowHeight{250, 350};
constexpr TSizePair kSymbolWidth{800, 1000};
constexpr TSizePair kDescriptionWidth{4000, 6500};
constexpr TSizePair kSpaceBelow{200, 300};
constexpr TSizePair kLegendWidth{5000, 7700};

// Returns whichever of the two values the context chooses; this code does not decide between the
// layouts itself.
std::int32_t Choose(TDrawingContext& context, TSizePair pair) {
    return context.ChooseSize(pair.small, pair.large);
}

// Counts the rows of SymbolTable. DrawLegend's early exit checks data.RowCount() instead.
std::int32_t TableRows(const TTextColumnData& data) {
    return static_cast<std::int32_t>(data.SymbolTable.RowCount());
}

}  // namespace

// Always returns true. The font size is not set here, so the header uses the surface's current
// size.
bool DrawColumnHeader(TDrawingContext& context, std::int32_t column_width,
                      const TTextColumnData& data, std::int32_t language) {
    const std::u16string text = ApplyHeaderSpacing(data.Header, context.FormCode(), language);
    TDrawingSurface& surface = context.Surface();
    surface.StyleSelector().SelectStyle(kStyleHeader);
    surface.DrawText(column_width / 2, kHeaderTop, kAnchorTopCentre, text);
    return true;
}

std::int32_t DrawLegend(TDrawingContext& context, std::int32_t x, std::int32_t y,
                        const TTextColumnData& data, const TViewerSettings& settings,
                        const std::function<std::int32_t()>& language) {
    // Returning here means the language callback is never called for a legend that is off or
    // empty.
    if (!settings.ShowLegend || data.RowCount() == 0) {
        return 0;
    }
    const bool japanese = language() == kLanguageJapanese;
    const std::u16string symbol_caption = japanese ? u"記号" : u"sym.";
    const std::u16string description_caption = japanese ? u"説\u3000\u3000明" : u"description";
    TDrawingSurface& surface = context.Surface();
    TDrawingStyleSelector& style = surface.StyleSelector();

    surface.SetFontSize(Choose(context, kTitleFont));
    style.SelectStyle(kStyleCaption);
    surface.DrawText(x, y, kAnchorTopLeft, data.Header);

    surface.SetFontSize(Choose(context, kRowFont));
    // h is the row height, ws the symbol-cell width and wd the description-cell width.
    const std::int32_t h = Choose(context, kRowHeight);
    const std::int32_t ws = Choose(context, kSymbolWidth);
    const std::int32_t wd = Choose(context, kDescriptionWidth);
    style.SelectStyle(kStyleCaption);

    // The caption line fills [y, top) and the header row fills [top, top + h). Example, small
    // layout: y = 0 and h = 250 give top = 250, cy = 375, and row 0 centred at 625.
    const std::int32_t top = y + h;
    const std::int32_t cy = top + h / 2;
    const std::int32_t dx = x + ws + kDescriptionInset;
    surface.DrawCellText(x + ws / 2, cy, ws, kAnchorMiddleCentre, symbol_caption);
    surface.DrawCellText(dx + wd / 2, cy, wd, kAnchorMiddleCentre, description_caption);

    style.SelectStyle(kStyleLines);
    const std::int32_t w = ws + wd;
    surface.DrawHorizontalLine(x, top, w);
    surface.DrawHorizontalLine(x, top + h, w);

    const std::int32_t n = TableRows(data);
    for (std::int32_t i = 0; i < n; ++i) {
        const auto& row = data.SymbolTable.Row(static_cast<std::size_t>(i));
        const std::int32_t cyi = top + h + h / 2 + i * h;
        surface.DrawCellText(x + ws / 2, cyi, ws, kAnchorMiddleCentre, row.Symbol);
        surface.DrawCellText(dx, cyi, wd, kAnchorMiddleLeft, row.Comment);
        // This is the bottom edge of row i. For even h it is top + 2h + i*h; for odd h, 2*(h/2)
        // puts it one unit higher.
        surface.DrawHorizontalLine(x, top + h + 2 * (h / 2) + i * h, w);
    }

    // The vertical lines span the header row plus the n data rows.
    const std::int32_t v = (n + 1) * h;
    surface.DrawVerticalLine(x, top, v);
    surface.DrawVerticalLine(x + ws, top, v);
    surface.DrawVerticalLine(x + w, top, v);

    const std::int32_t m = Choose(context, kSpaceBelow);
    // The height used is the caption line plus the table plus the margin below. Example, small
    // layout with n = 3: 250 + 1000 + 200 = 1450, the same height LegendSize reports.
    return 2 * (h / 2) + (n + 1) * h + m;
}

// Unlike DrawLegend, this does not check for an empty table. With the legend on and no rows it
// still reports 2*h + m.
bool LegendSize(TDrawingContext& context, std::int32_t* size, const TTextColumnData& data,
                const TViewerSettings& settings) {
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (settings.ShowLegend) {
        width = Choose(context, kLegendWidth);
        const std::int32_t h = Choose(context, kRowHeight);
        const std::int32_t m = Choose(context, kSpaceBelow);
        height = (TableRows(data) + 2) * h + m;
    }
    // A null size pointer is allowed; only the shown flag is returned then.
    if (size != nullptr) {
        size[0] = width;
        size[1] = height;
    }
    return settings.ShowLegend;
}

}  // namespace lithonote
