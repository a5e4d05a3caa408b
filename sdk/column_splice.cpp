/*
 * Finds where the text column lies in a file's raw bytes and rewrites just that span, so every
 * other byte stays as written. The bytes are first read into units that keep only ASCII and mark
 * everything else as kOther. Each unit keeps its byte offset, so the Scanner can find tags without
 * decoding text. FindColumnPlace turns the scan into a byte range plus the file's line end, indent
 * and empty-element style. ColumnText writes the column in that style, and SpliceColumn encodes it
 * back into the file's encoding between the kept bytes.
 */
#include "sdk/column_splice.h"

#include <vector>

#include "platform/shift_jis_table.h"
#include "platform/text_encoding.h"
#include "util/xml/encoding_detection.h"
#include "util/xml/xml_text.h"

namespace lithonote::sdk {
namespace {

// The element name is encoded into the file's encoding and compared with the raw bytes of each
// child's name.
constexpr char16_t kColumnElement[] = u"追加テキストデータ";
// A character that is no markup: what every byte of a multi-byte character reads as.
constexpr char16_t kOther = 0xFFFF;

// Returns nullopt for any encoding the splice cannot work in byte by byte. FindColumnPlace then
// refuses, and ColumnEncodes reports true.
std::optional<platform::TextEncoding> SpliceEncoding(std::int32_t encoding) {
    switch (encoding) {
        case kEncodingUtf16LittleEndian:
            return platform::TextEncoding::Utf16LittleEndian;
        case kEncodingUtf16BigEndian:
            return platform::TextEncoding::Utf16BigEndian;
        case kEncodingUtf8:
            return platform::TextEncoding::Utf8;
        case kEncodingShiftJis:
            return platform::TextEncoding::ShiftJis;
        default:
            // UTF-7 shifts in and out of its own alphabet, and JIS and EUC are not written.
            return std::nullopt;
    }
}

// The file's characters as far as markup goes, each with the offset of its first byte: ASCII
// as itself, anything else as kOther. A Shift_JIS pair is one character, so that its second
// byte is never read as markup; a lead byte without a valid second byte stands alone.
struct Units {
    std::vector<char16_t> value;
    std::vector<std::size_t> offset;  // one more than value: the end of the bytes

    std::size_t size() const { return value.size(); }
    char16_t operator[](std::size_t i) const { return i < value.size() ? value[i] : 0; }
};

// Offsets are byte offsets of each unit's first byte. A byte-order mark is skipped only when the
// bytes really start with it; otherwise reading starts at byte 0.
Units ReadUnits(std::string_view bytes, platform::TextEncoding encoding) {
    Units units;
    units.value.reserve(bytes.size());
    units.offset.reserve(bytes.size() + 1);
    std::size_t i = platform::ByteOrderMark(encoding).size();
    if (!bytes.starts_with(platform::ByteOrderMark(encoding))) {
        i = 0;
    }
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    while (i < bytes.size()) {
        units.offset.push_back(i);
        switch (encoding) {
            case platform::TextEncoding::Utf16LittleEndian:
            case platform::TextEncoding::Utf16BigEndian: {
                // A lone odd last byte becomes one kOther and ends the reading, so the final
                // offset is still the byte count.
                if (i + 1 >= bytes.size()) {
                    units.value.push_back(kOther);
                    i = bytes.size();
                    break;
                }
                const bool little = encoding == platform::TextEncoding::Utf16LittleEndian;
                const auto unit = static_cast<char16_t>(little ? byte(i) | byte(i + 1) << 8
                                                               : byte(i) << 8 | byte(i + 1));
                // Each two bytes make one unit, and any unit from 0x80 up, surrogates included,
                // becomes kOther.
                units.value.push_back(unit < 0x80 ? unit : kOther);
                i += 2;
                break;
            }
            case platform::TextEncoding::ShiftJis: {
                const unsigned char lead = byte(i);
                const bool is_lead = platform::shift_jis::IsLeadByte(lead);
                const unsigned char trail = i + 1 < bytes.size() ? byte(i + 1) : 0;
                // The trail ranges exclude <, >, / and both quote marks, but include [ and ].
                // Pairing a valid lead with trail 0x5D therefore keeps that byte from counting as
                // a closing bracket in a declaration.
                const bool is_trail =
                    (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC);
                units.value.push_back(lead < 0x80 ? lead : kOther);
                // Two bytes are consumed only when both lead and trail are valid. Otherwise the
                // byte stands alone, and the next byte is read as a unit of its own.
                i += is_lead && is_trail ? 2 : 1;
                break;
            }
            default:
                // For UTF-8, each byte is a unit, so every byte of a multi-byte character becomes
                // a separate kOther.
                units.value.push_back(byte(i) < 0x80 ? byte(i) : kOther);
                ++i;
                break;
        }
    }
    units.offset.push_back(bytes.size());
    return units;
}

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}
bool IsLineBreak(char16_t c) {
    return c == u'\r' || c == u'\n';
}
bool EndsName(char16_t c) {
    return IsBlank(c) || IsLineBreak(c) || c == u'/' || c == u'>';
}

// What the scan of the document found.
struct Outline {
    // All positions here are unit indexes, not byte offsets; FindColumnPlace converts them through
    // Units::offset. compact_empty is true when any start tag anywhere in the document ends in
    // "/>".
    std::size_t root_begin = 0;
    std::size_t root_end_tag = 0;  // the "<" of the document element's end tag
    std::size_t last_child = 0;    // the "<" of its last child element, when it has one
    bool has_child = false;
    std::size_t column_begin = 0;  // the column element's "<" and the unit after its last ">"
    std::size_t column_end = 0;
    bool found = false;
    bool compact_empty = false;
};

class Scanner {
  public:
    Scanner(const Units& units, std::string_view bytes, std::string_view column_name)
        : u_(units), bytes_(bytes), column_name_(column_name) {}

    // Walks the tags while tracking element depth and stops at the document element's end tag, so
    // bytes after it are never examined. Only an element directly under the document element can
    // be the column, and only the first such one is taken.
    std::optional<Outline> Run(std::string& reason) {
        std::size_t depth = 0;
        bool root_seen = false;
        bool in_column = false;
        std::size_t column_depth = 0;
        std::size_t i = 0;
        while (i < u_.size()) {
            if (u_[i] != u'<') {
                ++i;
                continue;
            }
            const std::size_t start = i;
            std::size_t next = 0;
            // Comments, CDATA sections and processing instructions are skipped whole, so a <
            // inside them is not taken for a tag.
            if (StartsWith(i, u"<!--")) {
                next = After(i + 4, u"-->");
            } else if (StartsWith(i, u"<![CDATA[")) {
                next = After(i + 9, u"]]>");
            } else if (StartsWith(i, u"<?")) {
                next = After(i + 2, u"?>");
            } else if (StartsWith(i, u"<!")) {
                // A declaration such as a DOCTYPE may carry an internal subset in brackets, which
                // MarkupEnd passes over.
                next = MarkupEnd(i + 2, true);
            } else if (u_[i + 1] == u'/') {
                next = MarkupEnd(i + 2, false);
                if (next == 0 || depth == 0) {
                    reason = "an end tag without its start";
                    return std::nullopt;
                }
                --depth;
                // Elements inside the column sit deeper, so returning to column_depth means this
                // end tag closes the column itself. column_end then moves past it.
                if (in_column && depth == column_depth) {
                    outline_.column_end = next;
                    in_column = false;
                }
                if (depth == 0) {
                    outline_.root_end_tag = start;
                    return outline_;
                }
            } else {
                next = MarkupEnd(i + 1, false);
                if (next == 0) {
                    reason = "a tag that does not end";
                    return std::nullopt;
                }
                // The unit before the closing > tells a self-closed tag.
                const bool empty = u_[next - 2] == u'/';
                outline_.compact_empty |= empty;
                if (depth == 0) {
                    if (root_seen) {
                        reason = "a second document element";
                        return std::nullopt;
                    }
                    if (empty) {
                        reason = "the document element is empty";
                        return std::nullopt;
                    }
                    root_seen = true;
                    outline_.root_begin = start;
                } else if (depth == 1) {
                    outline_.last_child = start;
                    outline_.has_child = true;
                    if (!outline_.found && IsColumnName(start + 1)) {
                        outline_.found = true;
                        outline_.column_begin = start;
                        outline_.column_end = next;
                        in_column = !empty;
                        column_depth = depth;
                    }
                }
                // A self-closed tag opens no level, so it needs no end tag to bring depth back.
                depth += empty ? 0 : 1;
            }
            // Only comments, sections and declarations reach here with 0, because both tag
            // branches have already returned on 0.
            if (next == 0) {
                reason = "a comment, section or declaration that does not end";
                return std::nullopt;
            }
            i = next;
        }
        // The units ran out before the document element closed, or before any element began.
        reason = root_seen ? "the document element does not end" : "no document element";
        return std::nullopt;
    }

  private:
    // Reading past the end yields 0, which no searched text contains, so no bounds check is
    // needed.
    bool StartsWith(std::size_t i, std::u16string_view text) const {
        for (std::size_t k = 0; k < text.size(); ++k) {
            if (u_[i + k] != text[k]) {
                return false;
            }
        }
        return true;
    }
    // The unit after the first `text` from i on; 0 when there is none.
    std::size_t After(std::size_t i, std::u16string_view text) const {
        for (; i < u_.size(); ++i) {
            if (StartsWith(i, text)) {
                return i + text.size();
            }
        }
        return 0;
    }
    // After the ">" that ends a tag, or a "<!" declaration with its internal subset in
    // brackets; quoted texts passed over. 0 when it does not end.
    std::size_t MarkupEnd(std::size_t i, bool declaration) const {
        char16_t quote = 0;
        int brackets = 0;
        for (; i < u_.size(); ++i) {
            const char16_t c = u_[i];
            if (quote != 0) {
                quote = c == quote ? 0 : quote;
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (declaration && (c == u'[' || c == u']')) {
                brackets += c == u'[' ? 1 : -1;
            } else if (c == u'>' && brackets <= 0) {
                return i + 1;
            } else if (c == u'<' && !declaration) {
                return 0;
            }
        }
        return 0;
    }
    // The name runs from unit i up to a blank, a line break, / or >. Its raw bytes must equal the
    // encoded name exactly, so a longer name with the same start does not match.
    bool IsColumnName(std::size_t i) const {
        std::size_t end = i;
        while (end < u_.size() && !EndsName(u_[end])) {
            ++end;
        }
        const std::size_t from = u_.offset[i];
        return bytes_.substr(from, u_.offset[end] - from) == column_name_;
    }

    const Units& u_;
    std::string_view bytes_;
    std::string_view column_name_;
    Outline outline_;
};

// The blanks before unit i when nothing else stands before it on its line.
std::optional<std::u16string> LineIndent(const Units& units, std::size_t i) {
    // For example, with "\n  <a>" and i at <, the result is "  ". With "x <a>" the result is
    // nullopt. At the start of the bytes, the blanks before i are returned.
    std::size_t start = i;
    while (start > 0 && IsBlank(units[start - 1])) {
        --start;
    }
    if (start > 0 && !IsLineBreak(units[start - 1])) {
        return std::nullopt;
    }
    return std::u16string(units.value.begin() + static_cast<std::ptrdiff_t>(start),
                          units.value.begin() + static_cast<std::ptrdiff_t>(i));
}

// The first line break in the file sets the style for inserted lines. The result is empty when the
// file has no line break, and FindColumnPlace then keeps the column on one line.
std::u16string FirstLineEnd(const Units& units) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i] == u'\r') {
            return units[i + 1] == u'\n' ? u"\r\n" : u"\r";
        }
        if (units[i] == u'\n') {
            return u"\n";
        }
    }
    return u"";
}

// With own_line, children go on their own lines. Each child is indented by place.indent plus
// depth+1 indent units, and the end tag by depth units. Example: with indent "  " and unit "  ",
// rows go at four spaces and their fields at six. The element's own first line is not indented
// here.
void AppendElement(std::u16string& out, const TDwXmlNode& node, const ColumnPlace& place,
                   std::size_t depth) {
    out += u'<';
    out += node.Name;
    if (!node.Attribute.Text.empty()) {
        out += u' ';
        out += node.Attribute.Text;
    }
    const bool has_elements = !node.Children.empty();
    // An element with no text and no children is self-closed only when the file itself uses that
    // form.
    if (!has_elements && node.Text.empty() && place.compact_empty) {
        out += u"/>";
        return;
    }
    out += u'>';
    // Text content is escaped, but attribute text is copied as it stands.
    out += EscapeXmlText(node.Text);
    if (has_elements) {
        for (const auto& child : node.Children) {
            if (place.own_line) {
                out += place.line_end;
                out += place.indent;
                for (std::size_t k = 0; k <= depth; ++k) {
                    out += place.indent_unit;
                }
            }
            AppendElement(out, *child, place, depth + 1);
        }
        if (place.own_line) {
            out += place.line_end;
            out += place.indent;
            for (std::size_t k = 0; k < depth; ++k) {
                out += place.indent_unit;
            }
        }
    }
    out += u"</";
    out += node.Name;
    out += u'>';
}

}  // namespace

// Converts the scan into byte offsets: begin to end is the span to replace, or one insertion point
// when begin equals end. A reason is set and nothing returned when the encoding cannot be spliced
// or the scan fails.
std::optional<ColumnPlace> FindColumnPlace(std::string_view bytes, std::int32_t encoding,
                                           std::string& reason) {
    const auto text_encoding = SpliceEncoding(encoding);
    if (!text_encoding) {
        reason = "its encoding is written only whole";
        return std::nullopt;
    }
    const Units units = ReadUnits(bytes, *text_encoding);
    const std::string name = platform::EncodeText(kColumnElement, *text_encoding);
    const auto outline = Scanner(units, bytes, name).Run(reason);
    if (!outline) {
        return std::nullopt;
    }
    ColumnPlace place;
    place.found = outline->found;
    place.compact_empty = outline->compact_empty;
    place.line_end = FirstLineEnd(units);
    // The document element's indent is kept only to derive indent_unit below.
    const std::u16string root_indent = LineIndent(units, outline->root_begin).value_or(u"");
    // Where the column goes, and the indent of its own line when it has one.
    std::optional<std::u16string> indent;
    if (outline->found) {
        // The found element's span runs from its < to after its last >. Blanks before it on its
        // line stay in the file, so the new text needs no leading indent.
        place.begin = units.offset[outline->column_begin];
        place.end = units.offset[outline->column_end];
        indent = LineIndent(units, outline->column_begin);
    } else {
        // If the end tag stands alone on its line and the file has line breaks, the column goes
        // before that line. It takes the last child's indent when that child begins its own line;
        // otherwise it takes the end tag's indent plus one tab or two spaces.
        const auto end_indent = LineIndent(units, outline->root_end_tag);
        if (end_indent && !place.line_end.empty()) {
            // At the start of the end tag's line, indented as the last child is.
            place.begin = units.offset[outline->root_end_tag - end_indent->size()];
            indent = outline->has_child ? LineIndent(units, outline->last_child) : std::nullopt;
            if (!indent) {
                indent = *end_indent + (end_indent->find(u'\t') != std::u16string::npos
                                            ? std::u16string(u"\t")
                                            : std::u16string(u"  "));
            }
        } else {
            // If the end tag shares its line with other text, or the file has no line break, the
            // column is inserted directly before "</", on that same line.
            place.begin = units.offset[outline->root_end_tag];
        }
        place.end = place.begin;
    }
    place.own_line = indent.has_value() && !place.line_end.empty();
    if (place.own_line) {
        place.indent = *indent;
        // The indent unit is what the column's indent adds beyond the root's. Example: root ""
        // with column "    " gives "    ". Root "  " with column "\t" does not share a prefix, so
        // the unit falls back to "\t".
        if (indent->size() > root_indent.size() && indent->starts_with(root_indent)) {
            place.indent_unit = indent->substr(root_indent.size());
        } else {
            place.indent_unit = indent->find(u'\t') != std::u16string::npos ? u"\t" : u"  ";
        }
    }
    return place;
}

// Returns text starting at the column's <, with no leading indent, laid out as place says.
std::u16string ColumnText(const TDwXmlNode& column, const ColumnPlace& place) {
    std::u16string text;
    AppendElement(text, column, place, 0);
    return text;
}

// An encoding the splice does not handle counts as encoding the column. Otherwise the result is
// false when encoding and decoding the text does not give it back, that is, when the encoding
// lacks a character it holds.
bool ColumnEncodes(const TDwXmlNode& column, std::int32_t encoding) {
    const auto text_encoding = SpliceEncoding(encoding);
    const std::u16string text = ColumnText(column, ColumnPlace{});
    return !text_encoding ||
           platform::DecodeText(platform::EncodeText(text, *text_encoding), *text_encoding) == text;
}

// The place must come from FindColumnPlace on these same bytes and encoding. A null column removes
// the found span. When no column was found, begin equals end, so the bytes come back unchanged.
std::string SpliceColumn(std::string_view bytes, std::int32_t encoding, const ColumnPlace& place,
                         const TDwXmlNode* column) {
    std::u16string text;
    if (column != nullptr) {
        text = ColumnText(*column, place);
        if (!place.found && place.own_line) {
            // A line of its own before the document element's end tag.
            text = place.indent + text + place.line_end;
        }
    }
    std::string out(bytes.substr(0, place.begin));
    // The dereference relies on that precondition: FindColumnPlace returns a place only for
    // encodings SpliceEncoding knows.
    out += platform::EncodeText(text, *SpliceEncoding(encoding));
    out += bytes.substr(place.end);
    return out;
}

}  // namespace lithonote::sdk
