// The host's drawing objects handed to the viewer add-on with each drawing call. Lengths and
// coordinates are 1/100 mm, font sizes points.
#pragma once
#include <cstdint>

#include "abi/abi.h"
#include "abi/host_string.h"

namespace lithonote {

// Text placement relative to the point given.
inline constexpr std::int32_t kAnchorTopLeft = 9;
inline constexpr std::int32_t kAnchorTopCentre = 10;
inline constexpr std::int32_t kAnchorMiddleLeft = 0x11;
inline constexpr std::int32_t kAnchorMiddleCentre = 0x12;

// Drawing styles: lines and rows, titles and captions, column header text.
inline constexpr std::int32_t kStyleLines = 1;
inline constexpr std::int32_t kStyleCaption = 2;
inline constexpr std::int32_t kStyleHeader = 3;

// Held by the surface: how what follows is drawn.
class TDrawingStyleSelector {
  public:
    virtual void LN_CDECL SelectStyle(std::int32_t style) = 0;

  protected:
    ~TDrawingStyleSelector() = default;
};

class TDrawingSurface {
  public:
    virtual void LN_CDECL DrawHorizontalLine(std::int32_t x, std::int32_t y,
                                             std::int32_t length) = 0;
    virtual void LN_CDECL DrawVerticalLine(std::int32_t x, std::int32_t y, std::int32_t length) = 0;
    virtual void LN_CDECL DrawText(std::int32_t x, std::int32_t y, std::int32_t anchor,
                                   const HostString& text) = 0;
    // As DrawText, the text kept within the width.
    virtual void LN_CDECL DrawCellText(std::int32_t x, std::int32_t y, std::int32_t width,
                                       std::int32_t anchor, const HostString& text) = 0;
    virtual void LN_CDECL SetFontSize(std::int32_t points) = 0;
    virtual TDrawingStyleSelector& LN_CDECL StyleSelector() = 0;

  protected:
    ~TDrawingSurface() = default;
};

class TDrawingContext {
  public:
    // One of the two values, by the layout the host draws (small or large).
    virtual std::int32_t LN_CDECL ChooseSize(std::int32_t small, std::int32_t large) = 0;
    virtual TDrawingSurface& LN_CDECL Surface() = 0;
    // The host's form code: 3400, 3600, 4000 or 4400 for the known forms.
    virtual std::int32_t LN_CDECL FormCode() const = 0;

  protected:
    ~TDrawingContext() = default;
};

}  // namespace lithonote
