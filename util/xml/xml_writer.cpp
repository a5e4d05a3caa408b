/*
 * Writes a node tree as indented XML through NodeWriter, which appends to a caller's buffer.
 * NodeWriter hands the buffer to `flush` at a line end once it holds piece_size units, and once
 * more at the end. ToText uses this path with an unreachable piece size and a flush that does
 * nothing, so the whole text stays in its string. Escaping replaces each character for which
 * ReferenceFor gives a reference.
 */
#include "util/xml/xml_text.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "util/xml/xml_references.h"

namespace lithonote {
namespace {

using xml_detail::Reference;
using xml_detail::ReferenceFor;

// No output reaches this size, so the flush never fires on size.
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

void AppendEscaped(std::u16string& out, std::u16string_view text) {
    // Index of the first character not yet copied; runs of plain characters are copied with one
    // append. For "a<b", "a" is appended, then "&lt;", and then "b" after the loop.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const Reference* reference = ReferenceFor(text[i])) {
            out.append(text.substr(kept, i - kept));
            out += u'&';
            out += reference->name;
            out += u';';
            kept = i + 1;
        }
    }
    out.append(text.substr(kept));
}

// The node writer over the whole tree, depth-first without recursion. Whenever a line has ended
// and the output holds at least the piece size, it goes to `flush`.
class NodeWriter {
  public:
    NodeWriter(std::u16string& out, std::u16string_view indent_unit, bool compact_empty,
               std::size_t piece_size, const std::function<void(std::u16string&)>& flush)
        : out_(out),
          indent_unit_(indent_unit),
          compact_empty_(compact_empty),
          piece_size_(piece_size),
          flush_(flush) {}

    void Write(const TDwXmlNode& root) {
        // Each open node with the index of its next child; indent_ is the indent of the
        // children of the innermost one.
        struct Open {
            const TDwXmlNode* node;
            std::size_t next_child;
        };
        std::vector<Open> open;
        for (const auto& top : root.Children) {
            // Each top-level node starts at no indent.
            indent_.clear();
            if (WriteStart(*top)) {
                open.push_back({top.get(), 0});
                indent_ += indent_unit_;
            }
            while (!open.empty()) {
                Open& last = open.back();
                // All children are written, so the indent shrinks by one unit and the end tag
                // lines up with its start tag.
                if (last.next_child == last.node->Children.size()) {
                    const TDwXmlNode* node = last.node;
                    open.pop_back();
                    indent_.resize(indent_.size() - indent_unit_.size());
                    WriteEnd(*node);
                    continue;
                }
                // The index moves on before any push, so the parent resumes at its next child.
                const TDwXmlNode& child = *last.node->Children[last.next_child++];
                if (WriteStart(child)) {
                    open.push_back({&child, 0});
                    indent_ += indent_unit_;
                }
            }
        }
        // The final flush always happens, even when nothing is pending.
        flush_(out_);
    }

  private:
    void EndLine() {
        out_ += u"\r\n";
        // The check runs only after a line end, so every piece handed to flush ends with CR LF.
        if (out_.size() >= piece_size_) {
            flush_(out_);
        }
    }

    // Indent, "<", marker, name and attribute text.
    void WriteOpening(const TDwXmlNode& node) {
        out_ += indent_;
        out_ += u'<';
        if (node.NodeType == kXmlDeclaration) {
            out_ += u'!';
        } else if (node.NodeType == kXmlProcessingInstruction) {
            out_ += u'?';
        }
        out_ += node.Name;
        if (!node.Attribute.Text.empty()) {
            out_ += u' ';
            out_ += node.Attribute.Text;
        }
    }

    // A node without children is written whole; one with children gets its start tag and
    // text. Returns whether its children follow.
    bool WriteStart(const TDwXmlNode& node) {
        WriteOpening(node);
        if (node.Children.empty()) {
            if (node.NodeType == kXmlDeclaration) {
                out_ += u'>';
            } else if (node.NodeType == kXmlProcessingInstruction) {
                out_ += u"?>";
            } else if (node.Text.empty() && compact_empty_) {
                out_ += u" />";
            } else {
                out_ += u'>';
                AppendEscaped(out_, node.Text);
                out_ += u"</";
                out_ += node.Name;
                out_ += u'>';
            }
            EndLine();
            return false;
        }
        out_ += u'>';
        EndLine();
        if (!node.Text.empty()) {
            out_ += indent_;
            out_ += indent_unit_;
            AppendEscaped(out_, node.Text);
            EndLine();
        }
        return true;
    }

    void WriteEnd(const TDwXmlNode& node) {
        out_ += indent_;
        out_ += u"</";
        out_ += node.Name;
        out_ += u'>';
        EndLine();
    }

    // This is the caller's buffer, and flush receives it directly.
    std::u16string& out_;
    // Views and references to the caller's arguments hold only while WriteXmlText runs, which is
    // the writer's whole life.
    std::u16string_view indent_unit_;
    bool compact_empty_;
    std::size_t piece_size_;
    const std::function<void(std::u16string&)>& flush_;
    std::u16string indent_;
};

}  // namespace

std::u16string EscapeXmlText(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    AppendEscaped(out, text);
    return out;
}

void WriteXmlText(TDwXmlDocument& document, std::u16string& out, const std::u16string& indent_unit,
                  bool compact_empty, std::size_t piece_size,
                  const std::function<void(std::u16string&)>& flush) {
    // The options are stored in the document before anything is written.
    document.IndentUnit = indent_unit;
    document.CompactEmpty = compact_empty;
    NodeWriter(out, indent_unit, compact_empty, piece_size, flush).Write(document.Root);
}

bool ToText(TDwXmlDocument& document, std::u16string& text, const std::u16string& indent_unit,
            bool compact_empty) {
    text.clear();
    // The text keeps the whole output, because the only flush is the final no-op.
    WriteXmlText(document, text, indent_unit, compact_empty, kNone, [](std::u16string&) {});
    return true;
}

}  // namespace lithonote
