/*
 * Implements the viewer add-on's column callbacks on top of TColumnAddon: the column record,
 * header drawing, legend drawing and legend size. Each callback first checks the code the host
 * passes, then draws from the working copy's data and the settings. Reading, building and editing
 * the settings are handed to viewer_settings and the settings dialog. Viewer() returns one
 * function-local static instance, built on its first call.
 */
#include "viewer/viewer_addon.h"

#include "common/exports/export_guard.h"
#include "common/version_code.h"
#include "viewer/column_drawing.h"
#include "viewer/view_setting_dialog.h"

namespace lithonote {
namespace {

constexpr char16_t kColumnCaption[] = u"追加テキストデータ";

}  // namespace

TViewerAddon::TViewerAddon() : TColumnAddon(kViewerIdentifier, kLogViewerCode) {}

void TViewerAddon::GetColumn(std::int32_t code, TColumnDescription* column) const {
    if (!ColumnZero(code) || column == nullptr) {
        return;
    }
    // The record takes the settings as they are now; Width and SecondWidth both get the one
    // configured width.
    column->InsertPosition = settings_.InsertPosition;
    column->Caption = kColumnCaption;
    column->Width = settings_.Width;
    column->SecondWidth = settings_.Width;
}

std::int32_t TViewerAddon::DrawColumnHeader(std::int32_t code, TDrawingContext* context,
                                            std::int32_t width) const {
    if (!InInterface(code) || context == nullptr) {
        return kFalse;
    }
    // The lines style is selected for any code inside the interface, before the column-zero check.
    // The context therefore keeps this style even when false is returned.
    context->Surface().StyleSelector().SelectStyle(kStyleLines);
    if (!ColumnZero(code)) {
        return kFalse;
    }
    return lithonote::DrawColumnHeader(*context, width, WorkingCopy().Data(), OutputLanguage())
               ? kTrue
               : kFalse;
}

std::int32_t TViewerAddon::DrawColumn(std::int32_t code) const {
    return ColumnZero(code) ? kTrue : kFalse;
}

std::int32_t TViewerAddon::Legend2(std::int32_t code, TDrawingContext* context, std::int32_t x,
                                   std::int32_t y) const {
    // The legend calls require the interface code exactly, while the column calls go through
    // ColumnZero and InInterface.
    if (static_cast<std::uint32_t>(code) != InterfaceCode() || context == nullptr) {
        return 0;
    }
    // The language is passed as a callback so the host's accesser runs only when a legend is
    // actually drawn.
    return DrawLegend(*context, x, y, WorkingCopy().Data(), settings_,
                      [this] { return OutputLanguage(); });
}

std::int32_t TViewerAddon::GetLegendSize(std::int32_t code, TDrawingContext* context,
                                         std::int32_t* size) const {
    if (static_cast<std::uint32_t>(code) != InterfaceCode() || context == nullptr) {
        return kFalse;
    }
    return LegendSize(*context, size, WorkingCopy().Data(), settings_) ? kTrue : kFalse;
}

std::int32_t TViewerAddon::OutputLanguage() const {
    return output_language_accesser_ != nullptr ? output_language_accesser_() : kLanguageJapanese;
}

void TViewerAddon::ReadSettings(const TDwBasicJsonArray& settings) {
    ReadViewerSettings(settings, settings_);
}

void TViewerAddon::BuildSettings(TDwBasicJsonArray& settings) const {
    BuildViewerSettings(settings, settings_);
}

bool TViewerAddon::EditSettings(TOwnerComponent* owner) {
    return EditViewerSettings(owner, get_column_accesser_, settings_);
}

TViewerAddon& Viewer() {
    // Built on first use; a function-local static is initialised once, even with concurrent first
    // calls.
    static TViewerAddon addon;
    return addon;
}

}  // namespace lithonote
