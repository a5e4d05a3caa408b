// XML files of any of the supported encodings into a document, and documents back to files.
// File system errors raise platform::EFileError to the caller.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/xml/encoding_detection.h"
#include "util/xml/xml_node.h"

namespace lithonote {

struct TParseStop;  // util/xml/xml_text.h

inline constexpr char16_t kXmlParseFailedMessage[] = u"XMLファイルの解析に失敗しました";
inline constexpr char16_t kUnsupportedEncodingMessage[] = u"未対応のエンコード方式を選択しています";

// Encoding 0 detects it from the bytes.
bool ReadXmlFile(const std::filesystem::path& file, TDwXmlDocument& document,
                 std::int32_t encoding);
// In the document's Encoding, with its byte-order mark, two blanks of indent, CR LF line ends.
bool WriteXmlFile(const std::filesystem::path& file, TDwXmlDocument& document, bool compact_empty);

// The bytes WriteXmlFile would write, with another indent unit; nothing, and no message, for a
// document whose encoding cannot be written.
std::optional<std::string> XmlDocumentBytes(TDwXmlDocument& document,
                                            const std::u16string& indent_unit, bool compact_empty);

// Decodes and parses the stream (JIS and EUC are rewritten in place first); where the parse
// stopped goes to `stop` when given.
bool ParseXmlStream(std::string& stream, TDwXmlDocument& document, std::int32_t encoding,
                    TParseStop* stop = nullptr);

// The text Parse reads from the stream: decoded, every line ended by CR LF. Nothing when the
// encoding is undetermined or unknown; a code of 0 is replaced by the detected one.
std::optional<std::u16string> DecodeXmlText(std::string& stream, std::int32_t& encoding);

// Decodes the stream into lines; false when the encoding is undetermined or unknown.
bool LoadXmlText(std::string& stream, std::vector<std::u16string>& lines, std::int32_t& encoding);

// Lines as the UI framework's string list splits them: at CR, LF and CR LF; a line end at the
// very end starts no further line.
std::vector<std::u16string> SplitLines(std::u16string_view text);
// The lines, each followed by CR LF.
std::u16string JoinLines(const std::vector<std::u16string>& lines);
// The same as JoinLines(SplitLines(text)).
std::u16string NormalizeLineBreaks(std::u16string_view text);
// The same, in place: text already in CR LF stays untouched.
void NormalizeLineBreaksInPlace(std::u16string& text);

}  // namespace lithonote
