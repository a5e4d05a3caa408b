#include "sdk/xml_document.h"

#include <utility>
#include <vector>

#include "util/xml/xml_file.h"

namespace lithonote::sdk {
namespace {

// The blanks an indent unit of `unit` characters puts before the lines of the tree, counted
// without a walk down the stack: a tree may be deeper than the stack allows.
std::size_t IndentOf(const TDwXmlNode& root, std::size_t unit) {
    std::size_t total = 0;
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
    return total;
}

}  // namespace

bool ReadXmlDocument(const std::filesystem::path& file, TDwXmlDocument& document) {
    return ReadXmlFile(file, document, kEncodingUndetermined);
}

bool WriteXmlDocument(const std::filesystem::path& file, TDwXmlDocument& document) {
    return WriteXmlFile(file, document, document.CompactEmpty);
}

std::optional<std::string> DocumentBytes(TDwXmlDocument& document, std::size_t most_indent) {
    constexpr std::size_t kUnit = 2;
    const bool indented = IndentOf(document.Root, kUnit) <= most_indent;
    return XmlDocumentBytes(document, indented ? u"  " : u"", document.CompactEmpty);
}

TDwXmlNode* DocumentElement(TDwXmlDocument& document) {
    for (const auto& node : document.Root.Children) {
        if (node->NodeType == kXmlElement) {
            return node.get();
        }
    }
    return nullptr;
}

}  // namespace lithonote::sdk
