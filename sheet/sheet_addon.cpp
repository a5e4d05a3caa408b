/*
 * Implements the sheet column add-on on top of TColumnAddon. Its show flag and width live in one
 * TSheetSettings: the exports read and write it, the host's settings record is read into it and
 * built from it, and the width dialog edits it. Sheet() hands out one function-local static
 * instance, made on its first call.
 */
#include "sheet/sheet_addon.h"

#include <algorithm>
#include <iterator>

#include "common/exports/export_guard.h"
#include "common/version_code.h"
#include "interface/sheet_exports.h"
#include "sheet/pavo_setting_dialog.h"

namespace lithonote {
namespace {

constexpr char16_t kAddonTitle[] = u"追加テキストデータ";
// Keeps kAddonTitleUnits equal to the title's length including its NUL, the count GetAddonTitle
// writes.
static_assert(static_cast<std::int32_t>(std::size(kAddonTitle)) == kAddonTitleUnits);

}  // namespace

TSheetAddon::TSheetAddon() : TColumnAddon(kSheetIdentifier, kSecondLogHostCode) {}

std::int32_t TSheetAddon::GetShow() const {
    return settings_.Show ? kTrue : kFalse;
}

void TSheetAddon::SetShow(std::int32_t show) {
    // Any nonzero value counts as shown.
    settings_.Show = show != 0;
}

std::int32_t TSheetAddon::CalcWidth() const {
    return settings_.ShownWidth();
}

std::int32_t TSheetAddon::GetColumnWidth(std::int32_t code) const {
    return ExactCode(code) ? settings_.ShownWidth() : 0;
}

std::int32_t TSheetAddon::DrawColumn(std::int32_t code) const {
    return ExactCode(code) ? kTrue : kFalse;
}

std::int32_t TSheetAddon::GetAddonTitle(char16_t* buffer) const {
    if (buffer == nullptr) {
        return kFalse;
    }
    // The copy includes the terminating NUL; the buffer's size is not checked, so it must hold
    // kAddonTitleUnits units.
    std::copy(std::begin(kAddonTitle), std::end(kAddonTitle), buffer);
    return kTrue;
}

void TSheetAddon::ReadSettings(const TDwBasicJsonArray& settings) {
    ReadSheetSettings(settings, settings_);
}

void TSheetAddon::BuildSettings(TDwBasicJsonArray& settings) const {
    BuildSheetSettings(settings, settings_);
}

bool TSheetAddon::EditSettings(TOwnerComponent* owner) {
    EditSheetWidth(owner, settings_);
    return true;
}

bool TSheetAddon::ExactCode(std::int32_t code) const {
    // The cast compares the code's bits with the unsigned interface code, so a negative code
    // matches an interface code above INT32_MAX.
    return static_cast<std::uint32_t>(code) == InterfaceCode();
}

TSheetAddon& Sheet() {
    static TSheetAddon addon;
    return addon;
}

}  // namespace lithonote
