/*
 * Reads UTF-16 XML text into a TDwXmlNode tree in one pass, and writes a tree back as indented
 * text. Parse scans for "<". It hands the text pending since the last tag to the open node through
 * AppendTextPiece, finds the tag's end with ReadTag, and lets HandleTag add a child, descend into
 * it or climb back to the parent. The open node, `current`, is the state these steps share. Errors
 * are thrown as ParseError and caught only in Parse, which records them. ToText walks the tree
 * depth-first on an explicit stack.
 */
#include "util/xml/xml_text.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <utility>
#include <vector>

#include "util/error/error_report.h"
#include "util/text/string_to_int.h"

namespace lithonote {
namespace {

// Ends the walk of Parse with a message for the error list.
struct ParseError {
    std::u16string message;
};

// The five entity references, in the order the reader tries them.
struct Reference {
    std::u16string_view name;
    char16_t character;
};
// A match is searched by character when escaping and by name when unescaping, and the first match
// wins.
constexpr Reference kReferences[] = {
    {u"amp", u'&'}, {u"apos", u'\''}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}};

// Only space and tab count as blanks; line ends do not.
bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

// Position of the ">" that closes the tag starting at `start` (a "<"). Quotes hide ">"; inside
// a comment a quoted "-->" still ends it.
std::size_t ReadTag(std::u16string_view text, std::size_t start) {
    const std::size_t n = text.size();
    // A comment needs at least "<!--" before the end of the text.
    const bool comment = start + 3 < n && text[start + 1] == u'!' && text[start + 2] == u'-' &&
                         text[start + 3] == u'-';
    char16_t quote = 0;
    for (std::size_t j = start + 1; j < n; ++j) {
        const char16_t c = text[j];
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            } else if (comment && c == u'>' && j - start > 5 && text[j - 1] == u'-' &&
                       text[j - 2] == u'-') {
                return j;
            }
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return j;
        }
    }
    // The text ended before any ">" closed the tag.
    throw ParseError{kTagNotClosedMessage};
}

// The closing "?" or "/" of a tag ends its attribute text, or its name when it has none.
void DropClosingMark(TDwXmlNode& node, char16_t mark) {
    std::u16string& attribute = node.Attribute.Text;
    if (!attribute.empty()) {
        attribute.pop_back();
        // Trimmed again, since what preceded the mark may now end the text; for example, `x="1"/`
        // becomes `x="1"`.
        attribute = std::u16string(TrimControls(attribute));
    } else if (!node.Name.empty() && node.Name.back() == mark) {
        // With no attribute text, the mark sits on the name: "<br/>" gives "br".
        node.Name.pop_back();
    }
}

void HandleTag(std::u16string_view tag, TDwXmlNode*& current) {
    // ReadTag returns at least start + 1, so the tag has a second unit.
    const char16_t kind = tag[1];
    if (kind == u'/') {
        const TSplitTag split = SplitTag(tag);
        // An end tag must name the node open now, or the parse stops.
        if (split.Name != current->Name) {
            throw ParseError{kEndTagMismatchMessage + split.Name + u")"};
        }
        // Matching the root's own name cannot climb above it.
        if (current->Parent == nullptr) {
            throw ParseError{kBrokenNestingMessage};
        }
        current = current->Parent;
        return;
    }
    if (kind == u'!' && tag.size() >= 5 && tag[2] == u'-' && tag[3] == u'-') {
        return;  // comments are not kept
    }
    TSplitTag split = SplitTag(tag);
    // Every other tag becomes a child of the open node.
    TDwXmlNode* child = current->AddChild(std::move(split.Name));
    child->Attribute.Text = std::move(split.Attribute);
    // Processing instructions and declarations never become current, so nothing nests in them.
    if (kind == u'?') {
        child->NodeType = kXmlProcessingInstruction;
        DropClosingMark(*child, u'?');
    } else if (kind == u'!') {
        child->NodeType = kXmlDeclaration;
    } else if (tag[tag.size() - 2] == u'/') {
        DropClosingMark(*child, u'/');
    } else {
        current = child;
    }
}

// A piece of element text, blanks collapsed and references decoded, appended to the text.
void AppendTextPiece(std::u16string& text, std::u16string_view piece) {
    const std::u16string_view trimmed = TrimControls(piece);
    // The fast path needs no "&" and no two adjacent blanks; for example, "a  b &amp; c" takes the
    // slow path and gives "a b & c".
    bool plain = trimmed.find(u'&') == std::u16string_view::npos;
    for (std::size_t i = 1; plain && i < trimmed.size(); ++i) {
        plain = !(IsBlank(trimmed[i]) && IsBlank(trimmed[i - 1]));
    }
    if (plain) {
        text += trimmed;  // the common case: nothing to collapse or decode
    } else {
        text += UnescapeXmlText(CollapseBlanks(trimmed));
    }
}

void AppendEscaped(std::u16string& out, std::u16string_view text) {
    for (const char16_t c : text) {
        const auto* reference = std::find_if(std::begin(kReferences), std::end(kReferences),
                                             [c](const Reference& r) { return r.character == c; });
        // Characters outside the five pass unchanged; "<" becomes "&lt;".
        if (reference == std::end(kReferences)) {
            out += c;
        } else {
            out += u'&';
            out += reference->name;
            out += u';';
        }
    }
}

// Every written line ends with CR LF.
constexpr std::u16string_view kLineEnd = u"\r\n";

// The part of a node's output before its text or children: indent, "<", marker, name and
// attribute text.
void AppendOpening(std::u16string& out, const TDwXmlNode& node, std::u16string_view indent) {
    out += indent;
    out += u'<';
    if (node.NodeType == kXmlDeclaration) {
        out += u'!';
    } else if (node.NodeType == kXmlProcessingInstruction) {
        out += u'?';
    }
    out += node.Name;
    // Attribute text is written after one space, exactly as stored, without escaping.
    if (!node.Attribute.Text.empty()) {
        out += u' ';
        out += node.Attribute.Text;
    }
}

void AppendClosing(std::u16string& out, const TDwXmlNode& node, std::u16string_view indent) {
    out += indent;
    out += u"</";
    out += node.Name;
    out += u'>';
    out += kLineEnd;
}

// A node without children is written whole; one with children gets its start tag and text.
// Returns whether its children follow.
bool AppendNodeStart(std::u16string& out, const TDwXmlNode& node, std::u16string_view indent,
                     std::u16string_view indent_unit, bool compact_empty) {
    AppendOpening(out, node, indent);
    if (node.Children.empty()) {
        if (node.NodeType == kXmlDeclaration) {
            out += u'>';
        } else if (node.NodeType == kXmlProcessingInstruction) {
            out += u"?>";
        } else if (node.Text.empty() && compact_empty) {
            out += u" />";
        } else {
            out += u'>';
            AppendEscaped(out, node.Text);
            out += u"</";
            out += node.Name;
            out += u'>';
        }
        out += kLineEnd;
        return false;
    }
    // A node with children puts its text on its own line, one indent unit deeper than the start
    // tag.
    out += u'>';
    out += kLineEnd;
    if (!node.Text.empty()) {
        out += indent;
        out += indent_unit;
        AppendEscaped(out, node.Text);
        out += kLineEnd;
    }
    return true;
}

}  // namespace

TSplitTag SplitTag(std::u16string_view tag) {
    std::size_t start = 1;
    // A marker after "<" is skipped, so it is in neither the name nor the attribute.
    if (tag.size() > 1 && (tag[1] == u'!' || tag[1] == u'/' || tag[1] == u'?')) {
        start = 2;
    }
    // `close` is the index of the final ">", which belongs to neither part.
    const std::size_t close = tag.empty() ? 0 : tag.size() - 1;
    // For "" or "<", the result has an empty name and attribute.
    if (start > close) {
        return {};
    }
    for (std::size_t p = start; p < close; ++p) {
        if (IsBlank(tag[p])) {
            // The name ends at the first blank; the rest, up to the ">", goes through
            // TrimControls.
            return {std::u16string(tag.substr(start, p - start)),
                    std::u16string(TrimControls(tag.substr(p, close - p)))};
        }
    }
    // With no blank, the whole span is the name: "</a>" gives "a".
    return {std::u16string(tag.substr(start, close - start)), {}};
}

std::u16string CollapseBlanks(std::u16string_view piece) {
    piece = TrimControls(piece);
    std::u16string out;
    out.reserve(piece.size());
    for (std::size_t i = 0; i < piece.size(); ++i) {
        // This compares with the input's previous unit, not the output's, so "a \t b" gives "a b".
        if (IsBlank(piece[i]) && i > 0 && IsBlank(piece[i - 1])) {
            continue;
        }
        out += piece[i];
    }
    return out;
}

std::u16string UnescapeXmlText(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        // A "&" as the last unit stays as it is.
        if (c == u'&' && i + 1 < text.size()) {
            const std::u16string_view rest = text.substr(i + 1);
            bool recognised = false;
            for (const auto& reference : kReferences) {
                // A name that ends the text is not a reference.
                if (rest.size() > reference.name.size() && rest.starts_with(reference.name)) {
                    out += reference.character;
                    i += 1 + reference.name.size();
                    // This is in range, because the rest is longer than the name.
                    if (text[i] == u';') {
                        ++i;
                    }
                    recognised = true;
                    break;
                }
            }
            if (recognised) {
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

std::u16string EscapeXmlText(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    AppendEscaped(out, text);
    return out;
}

bool Parse(TDwXmlDocument& document, std::u16string_view text, std::int32_t encoding) {
    // Old top-level nodes go first, so after a failure only what was read stays.
    document.Root.ReleaseChildren();
    document.Encoding = encoding;
    try {
        TDwXmlNode* current = &document.Root;
        // Start of the text not yet given to any node.
        std::size_t pending_start = 0;
        std::size_t i = 0;
        while (i < text.size()) {
            const char16_t c = text[i];
            if (c == u'<') {
                // Text before each tag goes to the node open there; text after the last tag is
                // never appended, and elements left open are no error.
                AppendTextPiece(current->Text, text.substr(pending_start, i - pending_start));
                const std::size_t end = ReadTag(text, i);
                HandleTag(text.substr(i, end - i + 1), current);
                // Scanning resumes after the ">", so the tag's units are not seen again.
                i = end + 1;
                pending_start = i;
                continue;
            }
            if (c == u'>') {
                // A ">" outside any tag.
                throw ParseError{kUnexpectedCloseMessage};
            }
            ++i;
        }
        return true;
    } catch (const ParseError& error) {
        AddError(error.message, {}, {});
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

bool ToText(TDwXmlDocument& document, std::u16string& text, const std::u16string& indent_unit,
            bool compact_empty) {
    document.IndentUnit = indent_unit;
    document.CompactEmpty = compact_empty;
    text.clear();
    // Depth-first without recursion: each open node with the index of its next child.
    struct Open {
        const TDwXmlNode* node;
        std::size_t next_child;
    };
    std::vector<Open> open;
    // The indent of the children of the innermost open node.
    std::u16string indent;
    // Each top-level node starts at no indent; the stack is empty again before the next one.
    for (const auto& top : document.Root.Children) {
        indent.clear();
        if (AppendNodeStart(text, *top, indent, indent_unit, compact_empty)) {
            open.push_back({top.get(), 0});
            indent += indent_unit;
        }
        while (!open.empty()) {
            Open& last = open.back();
            // The indent shrinks before the end tag, so it lines up with the start tag. With the
            // unit "  " and compact_empty set, <a><b/></a> gives "<a>\r\n  <b />\r\n</a>\r\n".
            if (last.next_child == last.node->Children.size()) {
                const TDwXmlNode* node = last.node;
                open.pop_back();
                indent.resize(indent.size() - indent_unit.size());
                AppendClosing(text, *node, indent);
                continue;
            }
            // The index moves on before any push, so a node comes back to its next child after its
            // descendants.
            const TDwXmlNode& child = *last.node->Children[last.next_child++];
            if (AppendNodeStart(text, child, indent, indent_unit, compact_empty)) {
                open.push_back({&child, 0});
                indent += indent_unit;
            }
        }
    }
    return true;
}

}  // namespace lithonote
