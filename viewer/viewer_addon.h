// The viewer add-on's module-wide state and operations: made when the library is loaded, gone
// when it is unloaded. The exports forward to the one instance; the operations answer as they.
#pragma once
#include <cstdint>

#include "interface/drawing.h"
#include "interface/host_callbacks.h"
#include "interface/owner_component.h"
#include "interface/viewer_exports.h"
#include "ui_addon/column_addon.h"
#include "viewer/viewer_settings.h"

namespace lithonote {

class TViewerAddon final : public TColumnAddon {
  public:
    TViewerAddon();

    // get_column: fills the record for column 0; other codes leave it untouched.
    void GetColumn(std::int32_t code, TColumnDescription* column) const;
    std::int32_t DrawColumnHeader(std::int32_t code, TDrawingContext* context,
                                  std::int32_t width) const;
    // draw_column: true for column 0 of the interface.
    std::int32_t DrawColumn(std::int32_t code) const override;
    // legend2 and get_legend_size take the interface code exactly.
    std::int32_t Legend2(std::int32_t code, TDrawingContext* context, std::int32_t x,
                         std::int32_t y) const;
    std::int32_t GetLegendSize(std::int32_t code, TDrawingContext* context,
                               std::int32_t* size) const;

    void SetGetColumnAccesser(GetColumnAccesser accesser) { get_column_accesser_ = accesser; }
    void SetOutputLanguageAccesser(OutputLanguageAccesser accesser) {
        output_language_accesser_ = accesser;
    }
    // The language of the drawn output: the host's answer, Japanese without an accesser.
    std::int32_t OutputLanguage() const;

    const TViewerSettings& Settings() const { return settings_; }

  protected:
    void ReadSettings(const TDwBasicJsonArray& settings) override;
    void BuildSettings(TDwBasicJsonArray& settings) const override;
    // The drawing settings dialog: confirmed with "設定", or not (also when it cannot be filled).
    bool EditSettings(TOwnerComponent* owner) override;

  private:
    TViewerSettings settings_;
    GetColumnAccesser get_column_accesser_ = nullptr;
    OutputLanguageAccesser output_language_accesser_ = nullptr;
};

TViewerAddon& Viewer();

}  // namespace lithonote
