// XML text to a node tree and back. The reader is a forgiving single-pass scanner for the
// documents this system exchanges; the writer produces an indented layout with CR LF line ends.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "util/xml/xml_node.h"

namespace lithonote {

// Why and where a parse stopped, for callers that show people where a text is broken (the error
// list keeps the message alone). Lines and columns count from 1, a line ending at CR LF, CR or
// LF, a column counting characters; both are 0 where the parse read pieces of a text that moved
// under it (ParseUtf8Pieces).
enum class TParseStopKind {
    None,             // the text was read to its end
    TagNotClosed,     // the text ends inside the tag at `place`
    UnexpectedClose,  // a ">" outside any tag at `place`
    EndTagMismatch,   // the end tag at `place` names `end_tag`, not `current`
    BrokenNesting,    // the end tag at `place` closes nothing
    Failure,          // memory or string handling failed
};
struct TParsePlace {
    std::size_t line = 0;
    std::size_t column = 0;
};
struct TParseStop {
    TParseStopKind kind = TParseStopKind::None;
    TParsePlace place;
    std::u16string end_tag;  // the name in the end tag
    std::u16string current;  // the element open there; empty at the top level
    // The elements open where the parse stopped (with kind None: where the text ended, elements
    // it never closed): how many, the outermost, and where its start tag begins.
    std::size_t open_count = 0;
    std::u16string outermost;
    TParsePlace outermost_place;
};

// Replaces the top-level nodes of the document with those read from the text and sets its
// Encoding. False after the first error, which is recorded with AddError; the nodes read up
// to then stay in the document. Where it stopped goes to `stop` when given.
bool Parse(TDwXmlDocument& document, std::u16string_view text, std::int32_t encoding,
           TParseStop* stop = nullptr);
// Parse of UTF-8 bytes as it reads their decoded text (every line end CR LF), decoding only the
// names, attribute texts and element texts it keeps. Nothing at the first code the decoders do
// not know (platform::KnownUtf8Length), the top-level nodes released and the root's text as it
// was: parse the decoded text.
std::optional<bool> ParseUtf8(TDwXmlDocument& document, std::string_view bytes,
                              std::int32_t encoding, TParseStop* stop = nullptr);
// ParseUtf8 of bytes that come in pieces, so that a file need not be held whole beside its
// tree: `bytes` holds the first, and `read` appends the next to what it is given and says false
// when there are no more. The parse drops from `bytes` what it is done with.
std::optional<bool> ParseUtf8Pieces(TDwXmlDocument& document, std::string& bytes,
                                    const std::function<bool(std::string&)>& read,
                                    std::int32_t encoding, TParseStop* stop = nullptr);

// The text of all top-level nodes; stores the options in the document. Always true.
bool ToText(TDwXmlDocument& document, std::u16string& text, const std::u16string& indent_unit,
            bool compact_empty);

// ToText in pieces, for writers that pass the text on as it is made: the text is appended to
// `out`, and `flush` gets `out` (to take what it holds and empty it) whenever a line has ended
// and it holds at least `piece_size` characters, and once more at the end. So a piece always
// ends where a line ends.
void WriteXmlText(TDwXmlDocument& document, std::u16string& out, const std::u16string& indent_unit,
                  bool compact_empty, std::size_t piece_size,
                  const std::function<void(std::u16string&)>& flush);

std::u16string EscapeXmlText(std::u16string_view text);
// One pass over the five references; anything else, numeric references included, stays.
std::u16string UnescapeXmlText(std::u16string_view text);

// Steps of Parse, exposed for tests.
struct TSplitTag {
    std::u16string Name;
    std::u16string Attribute;
};
TSplitTag SplitTag(std::u16string_view tag);
std::u16string CollapseBlanks(std::u16string_view piece);

inline constexpr char16_t kTagNotClosedMessage[] = u"タグが閉じていません";
inline constexpr char16_t kUnexpectedCloseMessage[] = u"予期しない位置に>が存在します";
inline constexpr char16_t kEndTagMismatchMessage[] = u"終了タグが一致しません(";
inline constexpr char16_t kBrokenNestingMessage[] = u"XMLのネスト構造が異常です";

}  // namespace lithonote
