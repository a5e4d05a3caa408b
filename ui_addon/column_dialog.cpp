/*
 * Turns a settings dialog's width text into a width, using the shared fallback width.
 */
#include "ui_addon/column_dialog.h"

#include "util/text/string_to_int.h"

namespace lithonote {

std::int32_t WidthFromText(std::u16string_view text) {
    return TryStrToInt(TrimControls(text)).value_or(kFallbackColumnWidth);
}

}  // namespace lithonote
