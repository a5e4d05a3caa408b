/*
 * Wraps the shared XML file reader and writer for the add-ons, and turns a parse's stop record
 * into one-line messages for people. ParseFailure and CutShort build their text from Reason,
 * PlaceText and OpenElements, which only read the stop's fields; a line of 0 means no place is
 * known, and the place is then left out. DocumentBytes first counts with IndentOf the blanks that
 * a two-blank indent would add, and indents only when that stays within the caller's limit.
 */
#include "sdk/xml_document.h"

#include <utility>
#include <vector>

#include "platform/utf8.h"
#include "util/xml/xml_file.h"
#include "util/xml/xml_text.h"

namespace lithonote::sdk {
namespace {

// The blanks an indent unit of `unit` characters puts before the lines of the tree, counted
// without a walk down the stack: a tree may be deeper than the stack allows.
std::size_t IndentOf(const TDwXmlNode& root, std::size_t unit) {
    std::size_t total = 0;
    // An explicit stack of (node, depth) pairs stands in for recursion. The document root is not a
    // line of its own, so its children start at depth 0, and the root itself adds nothing.
    std::vector<std::pair<const TDwXmlNode*, std::size_t>> pending = {{&root, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        // An element with children ends on a line of its own, indented as it starts.
        total += depth * unit * (node->Children.empty() ? 1 : 2);
        for (const auto& child : node->Children) {
            pending.emplace_back(child.get(), node == &root ? 0 : depth + 1);
        }
    }
    // Example with unit 2: a root holding <a>, which holds leaves <b> and <c>. <a> at depth 0 adds
    // 0, and <b> and <c> at depth 1 add 2 each, so the total is 4.
    return total;
}

std::string PlaceText(const TParsePlace& place) {
    return "line " + std::to_string(place.line) + ", column " + std::to_string(place.column);
}

// Appended rather than "<" + ...: GCC 12 at -O3 warns of an overlapping copy there.
std::string ElementText(const std::u16string& name) {
    std::string text = "<";
    text += platform::ToUtf8(name);
    text += '>';
    return text;
}

// The outermost element left open, where it starts, and how many inside it.
std::string OpenElements(const TParseStop& stop) {
    std::string text = ElementText(stop.outermost);
    if (stop.outermost_place.line != 0) {
        text += " (line " + std::to_string(stop.outermost_place.line) + ")";
    }
    if (stop.open_count > 1) {
        const std::size_t inside = stop.open_count - 1;
        text += " and " + std::to_string(inside) + (inside == 1 ? " element" : " elements") +
                " inside it";
    }
    return text;
}

std::string Reason(const TParseStop& stop) {
    // An empty result, for None or any kind not listed, tells ParseFailure to give the bare
    // message.
    switch (stop.kind) {
        case TParseStopKind::TagNotClosed:
            return "the text ends inside this tag";
        case TParseStopKind::UnexpectedClose:
            return "\">\" outside any tag";
        case TParseStopKind::EndTagMismatch:
            return "</" + platform::ToUtf8(stop.end_tag) + "> closes " +
                   (stop.current.empty() ? std::string("no element") : ElementText(stop.current));
        case TParseStopKind::BrokenNesting:
            return "</" + platform::ToUtf8(stop.end_tag) + "> closes no element";
        default:
            return {};
    }
}

}  // namespace

std::string ParseFailure(const TParseStop& stop) {
    std::string text = platform::ToUtf8(kXmlParseFailedMessage);
    const std::string reason = Reason(stop);
    if (reason.empty()) {
        return text;
    }
    text += " (";
    if (stop.place.line != 0) {
        text += PlaceText(stop.place) + ": ";
    }
    return text + reason + ")";
}

std::string CutShort(const TParseStop& stop) {
    // Only two stops are described: a text that ends inside a tag, and one read to its end with
    // elements still open. Every other kind gives an empty text.
    if (stop.kind == TParseStopKind::TagNotClosed) {
        std::string text = "the file ends inside a tag";
        if (stop.place.line != 0) {
            text += " (" + PlaceText(stop.place) + ")";
        }
        return stop.open_count == 0 ? text : text + " with " + OpenElements(stop) + " not closed";
    }
    if (stop.kind == TParseStopKind::None && stop.open_count > 0) {
        return OpenElements(stop) + (stop.open_count > 1 ? " are" : " is") + " never closed";
    }
    return {};
}

bool ReadXmlDocument(const std::filesystem::path& file, TDwXmlDocument& document) {
    // No encoding is fixed beforehand, so the reader tells it from the bytes.
    return ReadXmlFile(file, document, kEncodingUndetermined);
}

bool WriteXmlDocument(const std::filesystem::path& file, TDwXmlDocument& document) {
    return WriteXmlFile(file, document, document.CompactEmpty);
}

std::optional<std::string> DocumentBytes(TDwXmlDocument& document, std::size_t most_indent) {
    constexpr std::size_t kUnit = 2;
    // kUnit matches the two blanks passed below. Past most_indent, the whole document is written
    // with no indent at all, not with a smaller one.
    const bool indented = IndentOf(document.Root, kUnit) <= most_indent;
    return XmlDocumentBytes(document, indented ? u"  " : u"", document.CompactEmpty);
}

TDwXmlNode* DocumentElement(TDwXmlDocument& document) {
    // Only the root's direct children are searched: nodes of other types before the element are
    // skipped, and nested elements are never reached.
    for (const auto& node : document.Root.Children) {
        if (node->NodeType == kXmlElement) {
            return node.get();
        }
    }
    return nullptr;
}

}  // namespace lithonote::sdk
