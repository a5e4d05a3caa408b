// lnhost's drawing context on cairo: a page in 1/100 mm written as PDF, SVG or PNG by the
// file's extension. Japanese texts need a CJK font (IPAGothic by default).
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "interface/drawing.h"

namespace lithonote::host {

enum class LogLayout { Small, Large };

class CairoCanvas final : public TDrawingContext,
                          private TDrawingSurface,
                          private TDrawingStyleSelector {
  public:
    // A page of the given size (1/100 mm) for the file; throws std::invalid_argument for an
    // extension other than .pdf, .svg or .png.
    CairoCanvas(const std::filesystem::path& file, std::int32_t width, std::int32_t height,
                LogLayout layout, std::int32_t form_code);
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
    TDrawingSurface& Draw() { return *this; }

    // Finishes the page and writes the file; throws std::runtime_error when cairo fails.
    void Finish();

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

    struct Cairo;
    std::unique_ptr<Cairo> cairo_;
    std::filesystem::path file_;
    LogLayout layout_;
    std::int32_t form_code_;
    double font_points_ = 8;
    bool bold_ = false;
    bool vertical_ = false;
};

}  // namespace lithonote::host
