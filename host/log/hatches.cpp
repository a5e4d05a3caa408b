#include "host/log/hatches.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lithonote::host {
namespace {

// Sizes in 1/100 mm: big enough to tell apart in a layer 2 mm high (40 cm at 1:200), small
// enough that a legend swatch of 10 x 5 mm shows several of them.
constexpr double kStep = 150;       // rows of glyphs, 1.5 mm apart
constexpr double kCourse = 200;     // bedding of the sedimentary rocks, 2 mm
constexpr double kHairline = 5;     // 0.05 mm
constexpr double kDotRadius = 10;   // a sand grain
constexpr double kRingRadius = 50;  // a pebble
constexpr double kMark = 70;        // width of the marks of igneous rocks and talus
constexpr double kClear = 15;       // between a mark and the layer's edge
constexpr double kPi = 3.14159265358979323846;

// Calls row(y, index) for the rows of a grid `step` apart that the area reaches, counted from
// the page's top so that a row keeps its place and its parity on every piece of a layer.
template <typename Row>
void ForEachRow(const HatchArea& a, double step, Row row) {
    if (a.y2 < a.y1) {
        return;
    }
    for (auto i = static_cast<std::int64_t>(std::floor(a.y1 / step)) - 1;
         static_cast<double>(i) * step < a.y2 + step; ++i) {
        row(static_cast<double>(i) * step, i);
    }
}

// Calls column(x, index) for the columns of a grid `step` apart, moved right by `shift`, that
// the area reaches.
template <typename Column>
void ForEachColumn(const HatchArea& a, double step, double shift, Column column) {
    for (auto i = static_cast<std::int64_t>(std::floor((a.x1 - shift) / step)) - 1;
         static_cast<double>(i) * step + shift < a.x2 + step; ++i) {
        column(static_cast<double>(i) * step + shift, i);
    }
}

bool Odd(std::int64_t index) {
    return index % 2 != 0;
}

// Calls row(y, index) for the rows of a grid `step` apart (from `offset`) whose band of `half`
// either side lies in the area clear of its edges, so that no row is cut at a layer's edge or
// runs into its frame. An area too low for a row of the grid gets one along its middle.
template <typename Row>
void ForEachClearRow(const HatchArea& a, double step, double half, double offset, Row row) {
    if (a.y2 < a.y1) {
        return;
    }
    bool any = false;
    for (auto i = static_cast<std::int64_t>(std::floor((a.y1 - offset) / step));
         static_cast<double>(i) * step + offset <= a.y2; ++i) {
        const double y = static_cast<double>(i) * step + offset;
        if (y - half >= a.y1 + kClear && y + half <= a.y2 - kClear) {
            row(y, i);
            any = true;
        }
    }
    if (!any) {
        row((a.y1 + a.y2) / 2, std::int64_t{0});
    }
}

// Marks on the page's grid: rows `row_step` apart (from `row_offset`), marks `column_step`
// apart along a row, each odd row moved right by `odd_shift`; a mark reaches `half_width` and
// `half_height` from its centre.
struct MarkGrid {
    double row_step;
    double column_step;
    double odd_shift;
    double half_width;
    double half_height;
    double row_offset = 0;
};

// Calls mark(x, y, row, column) for the marks that lie whole in the area, clear of its edges.
template <typename Mark>
void ForEachMark(const HatchArea& a, const MarkGrid& g, Mark mark) {
    ForEachClearRow(a, g.row_step, g.half_height, g.row_offset, [&](double y, std::int64_t row) {
        const double shift = Odd(row) ? g.odd_shift : 0;
        for (auto i = static_cast<std::int64_t>(std::floor((a.x1 - shift) / g.column_step));
             static_cast<double>(i) * g.column_step + shift <= a.x2; ++i) {
            const double x = static_cast<double>(i) * g.column_step + shift;
            if (x - g.half_width >= a.x1 + kClear && x + g.half_width <= a.x2 - kClear) {
                mark(x, y, row, i);
            }
        }
    });
}

void Ring(cairo_t* cr, double x, double y, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * kPi);
}

void Segment(cairo_t* cr, double x1, double y1, double x2, double y2) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
}

void HorizontalLines(cairo_t* cr, const HatchArea& a, double step) {
    ForEachRow(a, step, [&](double y, std::int64_t) { Segment(cr, a.x1, y, a.x2, y); });
}

// ---- soils --------------------------------------------------------------------------------

void Rings(cairo_t* cr, const HatchArea& a) {
    ForEachMark(
        a, {kStep, 2 * kStep, kStep, kRingRadius, kRingRadius},
        [&](double x, double y, std::int64_t, std::int64_t) { Ring(cr, x, y, kRingRadius); });
    cairo_stroke(cr);
}

void Dots(cairo_t* cr, const HatchArea& a) {
    ForEachMark(
        a, {kStep, kStep, kStep / 2, kDotRadius, kDotRadius},
        [&](double x, double y, std::int64_t, std::int64_t) { Ring(cr, x, y, kDotRadius); });
    cairo_fill(cr);
}

void Dashes(cairo_t* cr, const HatchArea& a) {
    ForEachMark(a, {kStep, kStep, kStep / 2, kStep / 4, kHairline},
                [&](double x, double y, std::int64_t, std::int64_t) {
                    Segment(cr, x - kStep / 4, y, x + kStep / 4, y);
                });
    cairo_stroke(cr);
}

void FullLines(cairo_t* cr, const HatchArea& a) {
    HorizontalLines(cr, a, kStep);
    cairo_stroke(cr);
}

// Lines with tufts of grass standing on them, three blades each.
void LinesWithTufts(cairo_t* cr, const HatchArea& a) {
    HorizontalLines(cr, a, kStep);
    ForEachMark(a, {kStep, 2 * kStep, kStep, kStep / 4, kStep / 4, kStep * 3 / 4},
                [&](double x, double y, std::int64_t, std::int64_t) {
                    const double foot = y + kStep / 4;
                    const double top = y - kStep / 4;
                    Segment(cr, x, foot, x - kStep / 4, top);
                    Segment(cr, x, foot, x, top);
                    Segment(cr, x, foot, x + kStep / 4, top);
                });
    cairo_stroke(cr);
}

// Horizontal waves, as volcanic ash soils are drawn.
void Waves(cairo_t* cr, const HatchArea& a) {
    constexpr double kWavelength = 120;
    constexpr double kAmplitude = 25;
    ForEachClearRow(a, kStep, kAmplitude, 0, [&](double y, std::int64_t) {
        const double left = std::floor(a.x1 / kWavelength) * kWavelength;
        cairo_move_to(cr, left, y);
        for (double x = left; x < a.x2 + kWavelength; x += kWavelength / 12) {
            cairo_line_to(cr, x, y + kAmplitude * std::sin(2 * kPi * x / kWavelength));
        }
    });
    cairo_stroke(cr);
}

// Diagonals a step of the grid apart across the area: both ways, or rising only.
void Diagonals(cairo_t* cr, const HatchArea& a, double spacing, bool crossed) {
    if (a.y2 < a.y1) {
        return;
    }
    // Lines through the page's grid: x + y (rising) and x - y (falling) a multiple of it.
    const auto first = [&](double at) { return std::floor(at / spacing) * spacing; };
    for (double c = first(a.x1 + a.y1) - spacing; c < a.x2 + a.y2 + spacing; c += spacing) {
        Segment(cr, c - a.y2, a.y2, c - a.y1, a.y1);
    }
    if (crossed) {
        for (double c = first(a.x1 - a.y2) - spacing; c < a.x2 - a.y1 + spacing; c += spacing) {
            Segment(cr, c + a.y1, a.y1, c + a.y2, a.y2);
        }
    }
    cairo_stroke(cr);
}

void CrossedDiagonals(cairo_t* cr, const HatchArea& a) {
    Diagonals(cr, a, 2 * kStep, true);
}

void RisingDiagonals(cairo_t* cr, const HatchArea& a) {
    Diagonals(cr, a, 2 * kStep, false);
}

void Triangle(cairo_t* cr, double x, double y) {
    constexpr double kHeight = kMark * 0.8;
    cairo_move_to(cr, x, y - kHeight / 2);
    cairo_line_to(cr, x + kMark / 2, y + kHeight / 2);
    cairo_line_to(cr, x - kMark / 2, y + kHeight / 2);
    cairo_close_path(cr);
}

// Open triangles, the angular blocks of talus and colluvium.
void Triangles(cairo_t* cr, const HatchArea& a) {
    ForEachMark(a, {kStep, 2 * kStep, kStep, kMark / 2, kMark * 0.4},
                [&](double x, double y, std::int64_t, std::int64_t) { Triangle(cr, x, y); });
    cairo_stroke(cr);
}

// Pebbles, grains and silt in turn: a deposit of mixed, loose soil.
void MixedGrains(cairo_t* cr, const HatchArea& a) {
    ForEachMark(a, {kStep, kStep, 0, kStep / 4, kRingRadius * 0.6},
                [&](double x, double y, std::int64_t row, std::int64_t column) {
                    switch (((column + row) % 3 + 3) % 3) {
                        case 0:
                            Ring(cr, x, y, kRingRadius * 0.6);
                            cairo_stroke(cr);
                            break;
                        case 1:
                            Ring(cr, x, y, kDotRadius);
                            cairo_fill(cr);
                            break;
                        default:
                            Segment(cr, x - kStep / 4, y, x + kStep / 4, y);
                            cairo_stroke(cr);
                            break;
                    }
                });
}

// ---- sedimentary rocks: the soil's glyphs between bedding lines ------------------------------

void RingsInBeds(cairo_t* cr, const HatchArea& a) {
    HorizontalLines(cr, a, kCourse);
    ForEachMark(
        a, {kCourse, 2 * kStep, kStep, kRingRadius, kRingRadius, kCourse / 2},
        [&](double x, double y, std::int64_t, std::int64_t) { Ring(cr, x, y, kRingRadius); });
    cairo_stroke(cr);
}

void DotsInBeds(cairo_t* cr, const HatchArea& a) {
    HorizontalLines(cr, a, kCourse);
    cairo_stroke(cr);
    // Two rows of grains a course, a third of it apart.
    ForEachMark(a, {kCourse / 3, kStep / 2, kStep / 4, kDotRadius, kDotRadius},
                [&](double x, double y, std::int64_t row, std::int64_t) {
                    if (((row % 3) + 3) % 3 != 0) {
                        Ring(cr, x, y, kDotRadius);
                    }
                });
    cairo_fill(cr);
}

void DashesInBeds(cairo_t* cr, const HatchArea& a) {
    HorizontalLines(cr, a, kCourse);
    // Two rows of short dashes a course, a third of it apart.
    ForEachMark(a, {kCourse / 3, kStep * 2 / 3, kStep / 3, kStep / 6, kHairline},
                [&](double x, double y, std::int64_t row, std::int64_t) {
                    if (((row % 3) + 3) % 3 != 0) {
                        Segment(cr, x - kStep / 6, y, x + kStep / 6, y);
                    }
                });
    cairo_stroke(cr);
}

// Courses two steps high, the joints of each course half a brick from the last: limestone and
// marble, and nothing else.
void BrickBond(cairo_t* cr, const HatchArea& a) {
    constexpr double kHeight = 2 * kStep;
    ForEachRow(a, kHeight, [&](double y, std::int64_t row) {
        Segment(cr, a.x1, y, a.x2, y);
        ForEachColumn(a, 4 * kStep, Odd(row) ? 2 * kStep : 0,
                      [&](double x, std::int64_t) { Segment(cr, x, y, x, y + kHeight); });
    });
    cairo_stroke(cr);
}

// Thin beds broken by slanting joints: bedded chert.
void SlantedBeds(cairo_t* cr, const HatchArea& a) {
    constexpr double kHeight = kStep;
    constexpr double kLean = kHeight * 0.6;
    ForEachRow(a, kHeight, [&](double y, std::int64_t row) {
        Segment(cr, a.x1, y, a.x2, y);
        ForEachColumn(a, 2 * kStep, Odd(row) ? kStep : 0,
                      [&](double x, std::int64_t) { Segment(cr, x, y + kHeight, x + kLean, y); });
    });
    cairo_stroke(cr);
}

// ---- igneous rocks --------------------------------------------------------------------------

void Cross(cairo_t* cr, double x, double y) {
    Segment(cr, x - kMark / 2, y, x + kMark / 2, y);
    Segment(cr, x, y - kMark / 2, x, y + kMark / 2);
}

// "+" marks: granite and the other plutonic rocks.
void Crosses(cairo_t* cr, const HatchArea& a) {
    ForEachMark(a, {kStep, 2 * kStep, kStep, kMark / 2, kMark / 2},
                [&](double x, double y, std::int64_t, std::int64_t) { Cross(cr, x, y); });
    cairo_stroke(cr);
}

// "v" marks: andesite, basalt and the other volcanic rocks.
void Vees(cairo_t* cr, const HatchArea& a) {
    constexpr double kDepth = kMark * 0.7;
    ForEachMark(a, {kStep, 2 * kStep, kStep, kMark / 2, kDepth / 2},
                [&](double x, double y, std::int64_t, std::int64_t) {
                    cairo_move_to(cr, x - kMark / 2, y - kDepth / 2);
                    cairo_line_to(cr, x, y + kDepth / 2);
                    cairo_line_to(cr, x + kMark / 2, y - kDepth / 2);
                });
    cairo_stroke(cr);
}

// The tuff mark, a "Λ" open at its top, with ash grains between: tuff and the other
// pyroclastic rocks.
void SplitPeaksAndDots(cairo_t* cr, const HatchArea& a) {
    constexpr double kHeight = kMark * 0.7;
    constexpr double kGap = kMark * 0.25;
    // Marks and grains take turns along each row, and from row to row.
    const MarkGrid grid{kStep, kStep, kStep, kMark / 2, kHeight / 2};
    ForEachMark(a, grid, [&](double x, double y, std::int64_t, std::int64_t column) {
        if (!Odd(column)) {
            Segment(cr, x - kMark / 2, y + kHeight / 2, x - kGap / 2, y - kHeight / 2);
            Segment(cr, x + kGap / 2, y - kHeight / 2, x + kMark / 2, y + kHeight / 2);
        }
    });
    cairo_stroke(cr);
    ForEachMark(a, grid, [&](double x, double y, std::int64_t, std::int64_t column) {
        if (Odd(column)) {
            Ring(cr, x, y, kDotRadius);
        }
    });
    cairo_fill(cr);
}

// ---- metamorphic rocks ----------------------------------------------------------------------

// Waves rising to the right, as schist and gneiss are drawn.
void SlantedWaves(cairo_t* cr, const HatchArea& a) {
    if (a.y2 < a.y1) {
        return;
    }
    constexpr double kSpacing = 200;
    constexpr double kWavelength = 150;
    constexpr double kAmplitude = 16;
    const double r = std::sqrt(0.5);
    // Along (r, -r), across (r, r): a wave line is where the point's place across is a multiple
    // of the spacing, its bends at multiples of the wavelength along, on the page's grid.
    const double corners_x[] = {a.x1, a.x2, a.x1, a.x2};
    const double corners_y[] = {a.y1, a.y1, a.y2, a.y2};
    double along_min = 1e300, along_max = -1e300, across_min = 1e300, across_max = -1e300;
    for (int i = 0; i < 4; ++i) {
        const double along = r * (corners_x[i] - corners_y[i]);
        const double across = r * (corners_x[i] + corners_y[i]);
        along_min = std::min(along_min, along);
        along_max = std::max(along_max, along);
        across_min = std::min(across_min, across);
        across_max = std::max(across_max, across);
    }
    const double start = (std::floor(along_min / kWavelength) - 1) * kWavelength;
    for (double across = (std::floor(across_min / kSpacing) - 1) * kSpacing;
         across < across_max + kSpacing; across += kSpacing) {
        bool first = true;
        for (double along = start; along < along_max + kWavelength; along += kWavelength / 12) {
            const double off = across + kAmplitude * std::sin(2 * kPi * along / kWavelength);
            const double x = r * (along + off);
            const double y = r * (off - along);
            if (first) {
                cairo_move_to(cr, x, y);
                first = false;
            } else {
                cairo_line_to(cr, x, y);
            }
        }
    }
    cairo_stroke(cr);
}

// ---- rocks and ground of no kind ------------------------------------------------------------

void PlainGrey(cairo_t* cr, const HatchArea& a) {
    if (a.y2 < a.y1) {
        return;
    }
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0.82, 0.82, 0.82);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Blank(cairo_t*, const HatchArea&) {}

}  // namespace

Hatch HatchOf(LogPattern pattern) {
    switch (pattern) {
        case LogPattern::Gravel:
            return Rings;
        case LogPattern::Sand:
            return Dots;
        case LogPattern::Silt:
            return Dashes;
        case LogPattern::Clay:
            return FullLines;
        case LogPattern::Organic:
            return LinesWithTufts;
        case LogPattern::VolcanicAsh:
            return Waves;
        case LogPattern::Fill:
            return CrossedDiagonals;
        case LogPattern::Topsoil:
            return RisingDiagonals;
        case LogPattern::Talus:
            return Triangles;
        case LogPattern::Deposit:
            return MixedGrains;
        case LogPattern::Conglomerate:
            return RingsInBeds;
        case LogPattern::Sandstone:
            return DotsInBeds;
        case LogPattern::Mudstone:
            return DashesInBeds;
        case LogPattern::Limestone:
            return BrickBond;
        case LogPattern::Chert:
            return SlantedBeds;
        case LogPattern::Pyroclastic:
            return SplitPeaksAndDots;
        case LogPattern::Volcanic:
            return Vees;
        case LogPattern::Plutonic:
            return Crosses;
        case LogPattern::Metamorphic:
            return SlantedWaves;
        case LogPattern::OtherRock:
            return PlainGrey;
        case LogPattern::Other:
            return Blank;
    }
    return Blank;
}

void FillWithHatch(cairo_t* cr, LogPattern pattern, const HatchArea& area) {
    cairo_save(cr);
    cairo_rectangle(cr, area.x1, area.y1, area.x2 - area.x1, area.y2 - area.y1);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_set_line_width(cr, kHairline);
    HatchOf(pattern)(cr, area);
    cairo_restore(cr);
}

}  // namespace lithonote::host
