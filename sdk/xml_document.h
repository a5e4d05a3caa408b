// XML files as the hosts keep boring data in them, read into and written from the shared node
// tree that the add-ons' get and build exchange. The reader tells the encoding from the bytes
// (UTF-16 either order, UTF-8, UTF-7, Shift_JIS, ISO-2022-JP, EUC-JP); the writer writes the
// document's encoding with its byte-order mark, two blanks of indent and CR LF line ends.
#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "util/xml/xml_node.h"

namespace lithonote {
struct TParseStop;  // util/xml/xml_text.h
}

namespace lithonote::sdk {

// False when the file is not XML the reader can decode and parse; its reason has then gone to
// the platform's message box (stderr, or a Windows message box). File system errors throw
// std::runtime_error.
bool ReadXmlDocument(const std::filesystem::path& file, TDwXmlDocument& document);
bool WriteXmlDocument(const std::filesystem::path& file, TDwXmlDocument& document);

// The bytes WriteXmlDocument writes; without indent where two blanks a level would add more
// than `most_indent` bytes (a deeply nested file would grow with the square of its depth).
// Nothing for a document whose encoding cannot be written.
std::optional<std::string> DocumentBytes(TDwXmlDocument& document, std::size_t most_indent);
// Where a parse stopped (ParseXmlStream's `stop`), in one line for people. A text the reader
// could not parse: its message with where and why it stopped, "XMLファイルの解析に失敗しました
// (line 3, column 7: </a> closes <b>)".
std::string ParseFailure(const TParseStop& stop);
// A text that ends inside a tag or before its elements are closed, which the reader takes for as
// much as it read (the first a failed parse, the second not): where, "the file ends inside a tag
// (line 4, column 1) with <a> (line 2) not closed", or "<a> (line 2) is never closed";
// empty for a text read whole or one that failed for another reason.
std::string CutShort(const TParseStop& stop);

// The boring's element: the first element at the top of the document; null when none.
TDwXmlNode* DocumentElement(TDwXmlDocument& document);

}  // namespace lithonote::sdk
