// What the viewer's and the sheet's settings dialogs have in common.
#pragma once
#include <cstdint>
#include <string_view>

namespace lithonote {

// Both dialogs' caption.
inline constexpr char16_t kDrawingSettingsCaption[] = u"追加テキストデータ 描画設定";

// The width taken for a width text that is not an integer.
inline constexpr std::int32_t kFallbackColumnWidth = 600;

// The width an edit's text gives: blanks trimmed, converted; the fallback width when it is
// not an integer (also when empty). No range check.
std::int32_t WidthFromText(std::u16string_view text);

}  // namespace lithonote
