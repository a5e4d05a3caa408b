// Judgement table files ("lnjudge"): a "判定表テーブル" document of "定義リスト_定義" rows,
// written as UTF-16 little-endian with byte-order mark. File system errors raise
// platform::EFileError to the caller.
#pragma once
#include <filesystem>

#include "common/text_column_data.h"

namespace lithonote {

inline constexpr char16_t kSymbolTableElement[] = u"判定表テーブル";
inline constexpr char16_t kSymbolTableLoadFailedMessage[] = u"判定表の読み込みに失敗しました";
inline constexpr char16_t kSymbolTableSaveFailedMessage[] = u"判定表の保存に失敗しました";

// Appends the file's rows to the table; false when the file is not readable XML or has no
// "判定表テーブル" element.
bool LoadSymbolTableFile(const std::filesystem::path& file, TtcSymbolCommentTable& table);
bool SaveSymbolTableFile(const std::filesystem::path& file, const TtcSymbolCommentTable& table);

}  // namespace lithonote
