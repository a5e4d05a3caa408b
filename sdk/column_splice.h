// The text column put into a boring file's own bytes. The hosts' files are theirs: the column
// element ("追加テキストデータ", a child of the document element) is the only part the
// add-ons own, so a save replaces that element's bytes and leaves every other byte as it was.
// Where the file has no column yet, it goes where build appends one: last in the document
// element, before its end tag. The new element is written in the file's encoding, line ends
// and indentation.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "util/xml/xml_node.h"

namespace lithonote::sdk {

// Where the column lies in a file's bytes, and how the file writes its lines.
struct ColumnPlace {
    // The old column element's bytes; an empty range where the new one is inserted.
    std::size_t begin = 0;
    std::size_t end = 0;
    bool found = false;
    // The column starts a line of its own, indented by `indent`, each level deeper by
    // `indent_unit`, lines ended by `line_end`; otherwise it is written on one line.
    bool own_line = false;
    std::u16string indent;
    std::u16string indent_unit;
    std::u16string line_end;
    // Empty elements written "<x/>", as the file does.
    bool compact_empty = false;
};

// Finds the column's place in the bytes of a file in the given encoding (a code of
// TDwXmlDocument::Encoding: UTF-16 either order, UTF-8 or Shift_JIS, byte-order mark or not).
// Nothing, with the reason, when the bytes cannot take a splice: another encoding, or markup
// the scan cannot follow, or a document element without an end tag.
std::optional<ColumnPlace> FindColumnPlace(std::string_view bytes, std::int32_t encoding,
                                           std::string& reason);

// The column element as the place writes it (text, before encoding).
std::u16string ColumnText(const TDwXmlNode& column, const ColumnPlace& place);

// Whether the encoding has every character of the column's texts (Shift_JIS lacks many; the
// encoder writes "?" for them).
bool ColumnEncodes(const TDwXmlNode& column, std::int32_t encoding);

// The bytes with the place's range replaced by the column in the file's encoding; null column:
// the old one removed.
std::string SpliceColumn(std::string_view bytes, std::int32_t encoding, const ColumnPlace& place,
                         const TDwXmlNode* column);

}  // namespace lithonote::sdk
