// A drawing context that answers the context's questions and draws nothing: what a host hands
// the viewer when it needs a size before there is a page to draw on (get_legend_size), or when
// it prints nothing at all. A host that records or draws wraps it or writes its own.
#pragma once
#include <cstdint>

#include "interface/drawing.h"

namespace lithonote::sdk {

class BlankDrawingContext final : public TDrawingContext,
                                  private TDrawingSurface,
                                  private TDrawingStyleSelector {
  public:
    // The layout the host would draw (small or large) and its form code (3400, 3600...).
    BlankDrawingContext(bool large_layout, std::int32_t form_code)
        : large_(large_layout), form_code_(form_code) {}
    std::int32_t LN_CDECL ChooseSize(std::int32_t small, std::int32_t large) override {
        return large_ ? large : small;
    }
    TDrawingSurface& LN_CDECL Surface() override { return *this; }
    std::int32_t LN_CDECL FormCode() const override { return form_code_; }

  private:
    void LN_CDECL DrawHorizontalLine(std::int32_t, std::int32_t, std::int32_t) override {}
    void LN_CDECL DrawVerticalLine(std::int32_t, std::int32_t, std::int32_t) override {}
    void LN_CDECL DrawText(std::int32_t, std::int32_t, std::int32_t, const HostString&) override {}
    void LN_CDECL DrawCellText(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                               const HostString&) override {}
    void LN_CDECL SetFontSize(std::int32_t) override {}
    TDrawingStyleSelector& LN_CDECL StyleSelector() override { return *this; }
    void LN_CDECL SelectStyle(std::int32_t) override {}

    bool large_;
    std::int32_t form_code_;
};

}  // namespace lithonote::sdk
