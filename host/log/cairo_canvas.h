// lnhost's drawing context on cairo: pages in 1/100 mm written as PDF, SVG or PNG by the
// file's extension; a PDF holds every page, PNG and SVG write a file a page when numbered
// (log-1.png, log-2.png…). Japanese texts need a CJK font (IPAGothic by default).
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <vector>

#include "host/log/soil_patterns.h"
#include "interface/drawing.h"

namespace lithonote::host {

enum class LogLayout { Small, Large };

class CairoCanvas final : public TDrawingContext,
                          private TDrawingSurface,
                          private TDrawingStyleSelector {
  public:
    // Pages of the given size (1/100 mm) for the file; throws std::invalid_argument for an
    // extension other than .pdf, .svg or .png. Numbered pages go to FILE-1.EXT… (PNG, SVG).
    CairoCanvas(const std::filesystem::path& file, std::int32_t width, std::int32_t height,
                LogLayout layout, std::int32_t form_code, bool numbered_pages = false);
    ~CairoCanvas();
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    std::int32_t LN_CDECL ChooseSize(std::int32_t small, std::int32_t large) override;
    TDrawingSurface& LN_CDECL Surface() override { return *this; }
    std::int32_t LN_CDECL FormCode() const override { return form_code_; }

    // Moves the origin of what follows (the host draws each column from its own corner).
    void SetOrigin(std::int32_t x, std::int32_t y);
    // The host's own drawing, beside what the add-ons ask for.
    void Rectangle(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // The rectangle filled with the hatch of a log pattern, clipped to it.
    void Pattern(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                 LogPattern pattern);
    void Dot(std::int32_t x, std::int32_t y);
    TDrawingSurface& Draw() { return *this; }

    // Ends the page and starts the next.
    void NextPage();
    // Ends the last page and writes the files; throws std::runtime_error when cairo or the
    // writing fails.
    void Finish();
    // The files written so far.
    const std::vector<std::filesystem::path>& Files() const { return files_; }

  private:
    void LN_CDECL DrawHorizontalLine(std::int32_t x, std::int32_t y, std::int32_t length) override;
    void LN_CDECL DrawVerticalLine(std::int32_t x, std::int32_t y, std::int32_t length) override;
    void LN_CDECL DrawText(std::int32_t x, std::int32_t y, std::int32_t anchor,
                           const HostString& text) override;
    void LN_CDECL DrawCellText(std::int32_t x, std::int32_t y, std::int32_t width,
                               std::int32_t anchor, const HostString& text) override;
    void LN_CDECL SetFontSize(std::int32_t points) override;
    TDrawingStyleSelector& LN_CDECL StyleSelector() override { return *this; }
    void LN_CDECL SelectStyle(std::int32_t style) override;

    void PlaceText(double x, double y, double max_width, std::int32_t anchor,
                   const HostString& text);
    void PlaceVerticalText(double x, double y, const HostString& text);
    void ApplyFont();
    void StartPage();
    void EndPage();

    struct Cairo;
    std::unique_ptr<Cairo> cairo_;
    std::filesystem::path file_;
    std::int32_t width_;
    std::int32_t height_;
    bool numbered_;
    std::int32_t page_ = 1;
    std::vector<std::filesystem::path> files_;
    LogLayout layout_;
    std::int32_t form_code_;
    double font_points_ = 8;
    bool bold_ = false;
    bool vertical_ = false;
};

// The PNG with a pHYs chunk saying its pixels a metre; throws std::runtime_error for bytes that
// do not start as a PNG does.
std::string WithResolution(std::string png, std::uint32_t pixels_per_metre);

// The width a text takes at a size in IPAGothic, measured as the canvas would draw it.
class TextMeter {
  public:
    TextMeter();
    ~TextMeter();
    TextMeter(const TextMeter&) = delete;
    TextMeter& operator=(const TextMeter&) = delete;
    std::int32_t Width(const std::u16string& text, std::int32_t points) const;

  private:
    struct Cairo;
    std::unique_ptr<Cairo> cairo_;
};

}  // namespace lithonote::host
