// The hatches of the soil column, one a log pattern, as Japanese boring logs draw them: soils
// by their glyphs alone (rings, dots, dashes, lines), sedimentary rocks by the same glyphs
// between bedding lines, igneous rocks by their marks (+ plutonic, v volcanic, split Λ with dots
// pyroclastic), metamorphic rocks by wavy lines, and the brick bond for limestone alone.
#pragma once
#include <cairo.h>

#include "host/log/soil_patterns.h"

namespace lithonote::host {

// A rectangle of the page in 1/100 mm. The hatches lay their rows and columns on a fixed grid
// of the page, so that a layer split over two pages, or drawn in two pieces, meets itself.
struct HatchArea {
    double x1, y1, x2, y2;
};

// Draws the hatch into the area, which the caller has clipped to it, in the context's colour
// and line width.
using Hatch = void (*)(cairo_t* cr, const HatchArea& area);

Hatch HatchOf(LogPattern pattern);

// Fills the rectangle with the pattern's hatch, clipped to it, in hairlines.
void FillWithHatch(cairo_t* cr, LogPattern pattern, const HatchArea& area);

}  // namespace lithonote::host
