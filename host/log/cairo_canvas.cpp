/*
 * Draws a boring log onto cairo surfaces whose user space is 1/100 mm, and turns each finished
 * page into the bytes of a PDF, SVG or PNG file chosen by the file's extension. The constructor
 * picks the format and scale and opens the first page, and every drawing call then uses the one
 * context held in the Cairo struct. NextPage ends a page and opens the next; Finish ends the last
 * and frees the context, so nothing may be drawn after it. A PDF keeps one stream surface for all
 * its pages, while each SVG or PNG page gets its own surface, which EndPage writes to a file and
 * frees. Font size, weight and vertical writing live on the canvas and are set again on every new
 * context, and TextMeter measures texts with the same font family on a private surface.
 */
#include "host/log/cairo_canvas.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "host/log/hatches.h"
#include "platform/file_bytes.h"
#include "platform/utf8.h"

namespace lithonote::host {
namespace {

constexpr double kPointsPerUnit = 72.0 / 2540.0;  // a unit is 1/100 mm
constexpr double kPixelsPerUnit = 0.12;           // PNG: 12 pixels a millimetre
// The same 12 pixels a millimetre as kPixelsPerUnit, written as pixels a metre for the PNG's pHYs
// chunk.
constexpr std::uint32_t kPixelsPerMetre = 12000;
// Turns a font size in points into units, since the context is scaled to units: 8 pt is about 282
// units, 2.82 mm.
constexpr double kUnitsPerPoint = 2540.0 / 72.0;
constexpr double kLineWidth = 10;  // 0.1 mm
constexpr double kHeaderPoints = 9;
// Room a left-anchored cell text keeps clear of its cell's end (2 mm); see PlaceText.
constexpr double kCellInset = 200;
constexpr char kFontFamily[] = "IPAGothic";

// Lower-cased so that FILE.PDF or log.Png pick the same format as their lower-case forms; a file
// without an extension gives an empty string, which the constructor rejects.
std::string Extension(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

enum class Format { Pdf, Svg, Png };

// cairo's write callback for stream surfaces and PNG output: appends each chunk to the std::string
// passed as closure (here the Cairo struct's bytes) and never reports a failure.
cairo_status_t Collect(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// PNG's chunk check: the CRC-32 of ISO 3309 over the chunk's type and data.
std::uint32_t Crc32(std::string_view bytes) {
    // Starts from all ones and is inverted at the end, as the PNG chunk check requires.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is folded in only for a set bit, without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

void AppendBigEndian(std::string& bytes, std::uint32_t value) {
    // PNG keeps integers most significant byte first: 12000 (0x2EE0) goes in as 00 00 2E E0.
    for (const int shift : {24, 16, 8, 0}) {
        bytes += static_cast<char>((value >> shift) & 0xFF);
    }
}

}  // namespace

// cairo writes no resolution into a PNG; a pHYs chunk after the header (IHDR, which is first
// and 13 bytes long) says how many pixels make a metre, so that a printed page keeps its scale.
std::string WithResolution(std::string png, std::uint32_t pixels_per_metre) {
    // 8 bytes of signature, then IHDR's length, type, 13 data bytes and CRC: 33 bytes, the offset
    // at which the new chunk goes so that IHDR stays the first chunk.
    constexpr std::size_t kAfterHeader = 8 + 4 + 4 + 13 + 4;  // signature, IHDR chunk
    // The first chunk's type sits at offset 12, after the signature and its length field; bytes
    // that are too short or start otherwise are refused rather than spliced.
    if (png.size() < kAfterHeader || png.compare(12, 4, "IHDR") != 0) {
        throw std::runtime_error("cairo wrote no PNG header");
    }
    // The CRC covers the type and data but not the length, so the chunk is built without its
    // length first and framed afterwards.
    std::string chunk("pHYs");
    // The same density across and down, so the pixels stay square.
    AppendBigEndian(chunk, pixels_per_metre);
    AppendBigEndian(chunk, pixels_per_metre);
    chunk += '\x01';  // the unit is the metre
    std::string framed;
    // Data length 9: two 4-byte densities and the unit byte.
    AppendBigEndian(framed, 9);
    framed += chunk;
    AppendBigEndian(framed, Crc32(chunk));
    png.insert(kAfterHeader, framed);
    return png;
}

// Surfaces write into bytes, which go to their files as every file for a person does.
struct CairoCanvas::Cairo {
    cairo_surface_t* surface = nullptr;
    cairo_t* context = nullptr;
    Format format = Format::Pdf;
    double scale = 1;
    std::string bytes;
    // Destroys the context before the surface it draws on, and nulls both so that a second call,
    // such as the destructor's after EndPage, does nothing.
    void Release() {
        if (context != nullptr) {
            cairo_destroy(context);
            context = nullptr;
        }
        if (surface != nullptr) {
            cairo_surface_destroy(surface);
            surface = nullptr;
        }
    }
    // A canvas dropped without Finish frees its page's objects but writes no file, since only
    // EndPage writes.
    ~Cairo() { Release(); }
};

CairoCanvas::CairoCanvas(const std::filesystem::path& file, std::int32_t width, std::int32_t height,
                         LogLayout layout, std::int32_t form_code, bool numbered_pages)
    : cairo_(std::make_unique<Cairo>()),
      file_(file),
      width_(width),
      height_(height),
      numbered_(numbered_pages),
      layout_(layout),
      form_code_(form_code) {
    // The format follows the extension alone; the scale turns units into pixels for PNG and into
    // points for PDF and SVG.
    const std::string extension = Extension(file);
    if (extension == ".pdf") {
        cairo_->format = Format::Pdf;
    } else if (extension == ".svg") {
        cairo_->format = Format::Svg;
    } else if (extension == ".png") {
        cairo_->format = Format::Png;
    } else {
        throw std::invalid_argument("the output must end in .pdf, .svg or .png: " + file.string());
    }
    cairo_->scale = cairo_->format == Format::Png ? kPixelsPerUnit : kPointsPerUnit;
    // The first page exists as soon as the canvas does, so drawing can start at once.
    StartPage();
}

CairoCanvas::~CairoCanvas() = default;

// A PDF has one surface for all its pages; PNG and SVG one a page.
void CairoCanvas::StartPage() {
    // The page in the surface's own measure: 21000 x 29700 units become 2520 x 3564 pixels for
    // PNG.
    const double w = width_ * cairo_->scale;
    const double h = height_ * cairo_->scale;
    // A PDF's surface outlives NextPage, so a new surface is made only for the first page or after
    // EndPage has freed the last one; the bytes are cleared so that a new file never carries the
    // previous page's.
    if (cairo_->surface == nullptr) {
        cairo_->bytes.clear();
        switch (cairo_->format) {
            case Format::Pdf:
                cairo_->surface =
                    cairo_pdf_surface_create_for_stream(Collect, &cairo_->bytes, w, h);
                break;
            case Format::Svg:
                cairo_->surface =
                    cairo_svg_surface_create_for_stream(Collect, &cairo_->bytes, w, h);
                break;
            case Format::Png:
                cairo_->surface = cairo_image_surface_create(
                    CAIRO_FORMAT_RGB24, static_cast<int>(w), static_cast<int>(h));
                break;
        }
        // cairo hands back an error surface rather than null, so its status is what shows a
        // failure.
        if (cairo_surface_status(cairo_->surface) != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error("cannot draw to " + file_.string() + ": " +
                                     cairo_status_to_string(cairo_surface_status(cairo_->surface)));
        }
        cairo_->context = cairo_create(cairo_->surface);
    }
    cairo_t* cr = cairo_->context;
    // The white background is painted under the identity matrix, and then the scale to units is
    // set so that every later coordinate is in 1/100 mm; on a PDF's later pages this also undoes
    // any origin SetOrigin left.
    cairo_identity_matrix(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_scale(cr, cairo_->scale, cairo_->scale);
    cairo_set_line_width(cr, kLineWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    // A new context starts with cairo's default font, so the canvas's current size and weight are
    // set again.
    ApplyFont();
}

void CairoCanvas::EndPage() {
    cairo_surface_t* surface = cairo_->surface;
    const auto failed = [&](cairo_status_t status) {
        throw std::runtime_error("cannot write " + file_.string() + ": " +
                                 cairo_status_to_string(status));
    };
    // Pending drawing must reach the surface before the PNG is encoded from its pixels.
    cairo_surface_flush(surface);
    if (cairo_->format == Format::Png) {
        const auto status = cairo_surface_write_to_png_stream(surface, Collect, &cairo_->bytes);
        if (status != CAIRO_STATUS_SUCCESS) {
            failed(status);
        }
        // The bytes were cleared at StartPage, so they now hold only this page's PNG.
        cairo_->bytes = WithResolution(std::move(cairo_->bytes), kPixelsPerMetre);
    }
    // For PDF and SVG, finishing is what sends the rest of the document through Collect; after it
    // the surface takes no more drawing.
    cairo_surface_finish(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        failed(cairo_surface_status(surface));
    }
    auto file = file_;
    // Numbered PNG and SVG pages get their page number before the extension (log.svg on page 2
    // becomes log-2.svg), while a PDF keeps its one name.
    if (numbered_ && cairo_->format != Format::Pdf) {
        file.replace_filename(file_.stem().string() + "-" + std::to_string(page_) +
                              file_.extension().string());
    }
    platform::WriteFileBytes(file, cairo_->bytes);
    files_.push_back(file);
    // Leaves the surface null, which tells StartPage to make a new one.
    cairo_->Release();
}

std::int32_t CairoCanvas::ChooseSize(std::int32_t small, std::int32_t large) {
    return layout_ == LogLayout::Large ? large : small;
}

void CairoCanvas::SetOrigin(std::int32_t x, std::int32_t y) {
    cairo_t* cr = cairo_->context;
    // Starting from the identity rather than the current matrix makes each origin absolute in page
    // units, so successive calls do not add up.
    cairo_identity_matrix(cr);
    cairo_scale(cr, cairo_->scale, cairo_->scale);
    cairo_translate(cr, x, y);
}

void CairoCanvas::Rectangle(std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height) {
    cairo_rectangle(cairo_->context, x, y, width, height);
    cairo_stroke(cairo_->context);
}

void CairoCanvas::Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    cairo_move_to(cairo_->context, x1, y1);
    cairo_line_to(cairo_->context, x2, y2);
    cairo_stroke(cairo_->context);
}

void CairoCanvas::DrawHorizontalLine(std::int32_t x, std::int32_t y, std::int32_t length) {
    Line(x, y, x + length, y);
}

void CairoCanvas::DrawVerticalLine(std::int32_t x, std::int32_t y, std::int32_t length) {
    Line(x, y, x, y + length);
}

void CairoCanvas::DrawText(std::int32_t x, std::int32_t y, std::int32_t anchor,
                           const HostString& text) {
    // Vertical header text is placed from its top centre and ignores the anchor; other text goes
    // to PlaceText with no width, which never narrows it.
    if (vertical_) {
        PlaceVerticalText(x, y, text);
    } else {
        PlaceText(x, y, 0, anchor, text);
    }
}

void CairoCanvas::DrawCellText(std::int32_t x, std::int32_t y, std::int32_t width,
                               std::int32_t anchor, const HostString& text) {
    PlaceText(x, y, width, anchor, text);
}

void CairoCanvas::SetFontSize(std::int32_t points) {
    font_points_ = points;
    ApplyFont();
}

// 1 lines and rows, 2 titles and captions (bold), 3 the column header: bold, 9 pt, written
// top to bottom as the headers of Japanese logs are (their spacing is made for it).
void CairoCanvas::SelectStyle(std::int32_t style) {
    // Only the header style sets a size, so the 9 pt stays after a switch to another style until
    // SetFontSize changes it.
    bold_ = style == kStyleCaption || style == kStyleHeader;
    vertical_ = style == kStyleHeader;
    if (style == kStyleHeader) {
        font_points_ = kHeaderPoints;
    }
    ApplyFont();
}

void CairoCanvas::ApplyFont() {
    cairo_t* cr = cairo_->context;
    cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                           bold_ ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font_points_ * kUnitsPerPoint);
}

// The anchor's point: 9 top-left, 10 top-centre, 0x11 middle-left, 0x12 middle-centre.
// A cell text wider than its cell is narrowed to fit.
void CairoCanvas::PlaceText(double x, double y, double max_width, std::int32_t anchor,
                            const HostString& text) {
    // An empty text draws nothing and leaves the context untouched.
    if (text.empty()) {
        return;
    }
    cairo_t* cr = cairo_->context;
    const std::string utf8 = platform::ToUtf8(text);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    double squeeze = 1;
    // A left-anchored cell text starts inside its cell (the legend's descriptions 2 mm in), so
    // it keeps that much clear of the cell's end as well.
    const bool left_anchored = anchor == kAnchorTopLeft || anchor == kAnchorMiddleLeft;
    // For example, a left-anchored 2000-unit cell leaves 2000 - 20 - 200 = 1780 units, so a text
    // 2225 units wide is squeezed by 0.8; with no width, or when the frame and inset leave no
    // room, the text keeps its own width.
    const double room = max_width - 2 * kLineWidth - (left_anchored ? kCellInset : 0);
    if (max_width > 0 && extents.x_advance > room && room > 0) {
        squeeze = room / extents.x_advance;
    }
    const double width = extents.x_advance * squeeze;
    const bool centred = anchor == kAnchorTopCentre || anchor == kAnchorMiddleCentre;
    const bool middle = anchor == kAnchorMiddleLeft || anchor == kAnchorMiddleCentre;
    const double left = centred ? x - width / 2 : x;
    // Middle anchors put the centre of the ascent-to-descent band on y; the others put the top of
    // the ascent on y.
    const double baseline = middle ? y + (font.ascent - font.descent) / 2 : y + font.ascent;
    cairo_save(cr);
    cairo_translate(cr, left, baseline);
    // The squeeze is horizontal only and lasts until the restore, so the glyphs keep their height
    // and later drawing is not scaled.
    cairo_scale(cr, squeeze, 1);
    cairo_move_to(cr, 0, 0);
    cairo_show_text(cr, utf8.c_str());
    cairo_restore(cr);
}

// One character under the other, each centred on x, the first starting at y.
void CairoCanvas::PlaceVerticalText(double x, double y, const HostString& text) {
    cairo_t* cr = cairo_->context;
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    // Each character takes exactly the font size in height, whatever the font's own line height
    // is.
    const double step = font_points_ * kUnitsPerPoint;
    double top = y;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A high surrogate followed by another unit is drawn together with it as one character; a
        // lone one at the end is drawn alone.
        const bool pair = i + 1 < text.size() && text[i] >= 0xD800 && text[i] < 0xDC00;
        const std::string utf8 = platform::ToUtf8(text.substr(i, pair ? 2 : 1));
        i += pair ? 1 : 0;
        cairo_text_extents_t extents;
        cairo_text_extents(cr, utf8.c_str(), &extents);
        // The ascent is scaled by step over the font height so that the glyph sits within its
        // step, and half its advance centres it on x.
        cairo_move_to(cr, x - extents.x_advance / 2, top + font.ascent * step / font.height);
        cairo_show_text(cr, utf8.c_str());
        top += step;
    }
}

void CairoCanvas::NextPage() {
    if (cairo_->format == Format::Pdf) {
        // A PDF page is emitted into the same surface, which keeps its context; the other formats
        // write this page's file now.
        cairo_show_page(cairo_->context);
    } else {
        EndPage();
    }
    // Counted before StartPage, so that the next page's file gets the next number.
    ++page_;
    StartPage();
}

void CairoCanvas::Finish() {
    // Writes the last page, or the whole PDF, and leaves the canvas without a context.
    EndPage();
}

void CairoCanvas::Pattern(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          LogPattern pattern) {
    // The corners go to the hatch as doubles; FillWithHatch clips to them and restores the clip
    // and line width afterwards.
    FillWithHatch(cairo_->context, pattern,
                  {static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2),
                   static_cast<double>(y2)});
}

void CairoCanvas::Dot(std::int32_t x, std::int32_t y) {
    cairo_t* cr = cairo_->context;
    // A new sub-path keeps the arc from joining any current point left by earlier drawing; the
    // radius is 60 units, 0.6 mm.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, 60, 0, 2 * M_PI);
    cairo_fill(cr);
}

struct TextMeter::Cairo {
    // A 1x1 alpha-only surface is enough, because the context is used only for measuring and never
    // drawn to be seen.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* context = cairo_create(surface);
    ~Cairo() {
        cairo_destroy(context);
        cairo_surface_destroy(surface);
    }
};

TextMeter::TextMeter() : cairo_(std::make_unique<Cairo>()) {
    cairo_select_font_face(cairo_->context, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
}

TextMeter::~TextMeter() = default;

std::int32_t TextMeter::Width(const std::u16string& text, std::int32_t points) const {
    cairo_set_font_size(cairo_->context, points * kUnitsPerPoint);
    cairo_text_extents_t extents;
    cairo_text_extents(cairo_->context, platform::ToUtf8(text).c_str(), &extents);
    // Rounded up so the width never falls short of the text, using the same points-to-units factor
    // as ApplyFont: an advance of 1234.2 units gives 1235.
    return static_cast<std::int32_t>(std::ceil(extents.x_advance));
}

}  // namespace lithonote::host
