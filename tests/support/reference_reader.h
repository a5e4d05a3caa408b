// The XML reader in its plainest form, for differential tests and fuzzing: character by
// character, a string for every step (SplitTag, CollapseBlanks, UnescapeXmlText) and AddChild
// for every node. Parse must build the same tree and stop with the same message.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/text/string_to_int.h"
#include "util/xml/xml_node.h"
#include "util/xml/xml_text.h"

namespace lithonote::testing {

// The error message the reader stops with; empty when it read the whole text.
inline std::u16string ReferenceRead(TDwXmlDocument& document, std::u16string_view text) {
    // Drops the root's children so one document can be read repeatedly; current is the innermost
    // element still open.
    document.Root.ReleaseChildren();
    TDwXmlNode* current = &document.Root;
    // Strips the trailing '?' or '/' from the attribute text when there is any, otherwise from the
    // name if the name ends with that mark.
    const auto drop_closing_mark = [](TDwXmlNode& node, char16_t mark) {
        if (!node.Attribute.Text.empty()) {
            const std::u16string_view attribute = node.Attribute.Text;
            node.Attribute.Text = TrimControls(attribute.substr(0, attribute.size() - 1));
        } else if (!node.Name.empty() && node.Name.back() == mark) {
            node.Name = node.Name.view().substr(0, node.Name.size() - 1);
        }
    };
    // pending is where the text not yet given to a node starts; it is added to the open element's
    // text only when the next '<' arrives.
    std::size_t pending = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // A '>' outside any tag stops the read.
        if (text[i] == u'>') {
            return kUnexpectedCloseMessage;
        }
        if (text[i] != u'<') {
            ++i;
            continue;
        }
        current->Text += UnescapeXmlText(CollapseBlanks(text.substr(pending, i - pending)));
        // Needs the full "<!--" before the text's end to count as a comment.
        const bool comment = i + 3 < text.size() && text.substr(i + 1, 3) == u"!--";
        std::size_t end = i + 1;
        char16_t quote = 0;
        // Finds the tag's closing '>' outside quotes; inside a comment, a quote left open still
        // ends at "-->", e.g. "<!-- it's -->". end - i > 5 keeps the opening "<!--" from supplying
        // those dashes.
        for (; end < text.size(); ++end) {
            const char16_t c = text[end];
            if (quote == 0 && c == u'>') {
                break;
            }
            if (quote == 0 && (c == u'"' || c == u'\'')) {
                quote = c;
            } else if (quote != 0 && c == quote) {
                quote = 0;
            } else if (quote != 0 && comment && c == u'>' && end - i > 5 &&
                       text.substr(end - 2, 2) == u"--") {
                break;
            }
        }
        if (end == text.size()) {
            return kTagNotClosedMessage;
        }
        const std::u16string_view tag = text.substr(i, end - i + 1);
        const TSplitTag split = SplitTag(tag);
        // An end tag must name the open element, and the root cannot be closed.
        if (tag[1] == u'/') {
            if (split.Name != current->Name) {
                return kEndTagMismatchMessage + split.Name + u")";
            }
            if (current->Parent == nullptr) {
                return kBrokenNestingMessage;
            }
            current = current->Parent;
        } else if (!(tag[1] == u'!' && tag.size() >= 5 && tag.substr(2, 2) == u"--")) {
            TDwXmlNode* child = current->AddChild(split.Name);
            child->Attribute.Text = split.Attribute;
            if (tag[1] == u'?') {
                child->NodeType = kXmlProcessingInstruction;
                drop_closing_mark(*child, u'?');
            } else if (tag[1] == u'!') {
                child->NodeType = kXmlDeclaration;
            } else if (tag[tag.size() - 2] == u'/') {
                drop_closing_mark(*child, u'/');
            } else {
                current = child;
            }
        }
        i = end + 1;
        pending = i;
    }
    return {};
}

// Where two trees first differ, or empty when they hold the same nodes.
inline std::string TreeDifference(const TDwXmlNode& a, const TDwXmlNode& b) {
    // Walks both trees in step with an explicit stack, comparing each pair's type, name, text,
    // attributes and child count, and checking that every child's Parent points back.
    std::vector<std::pair<const TDwXmlNode*, const TDwXmlNode*>> pending{{&a, &b}};
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        if (x->NodeType != y->NodeType || x->Name != y->Name || x->Text != y->Text ||
            x->Attribute.Text != y->Attribute.Text || x->Children.size() != y->Children.size()) {
            // Reports only the length of the name.
            return "nodes differ under a node of " + std::to_string(x->Name.size()) +
                   " characters of name";
        }
        for (std::size_t k = 0; k < x->Children.size(); ++k) {
            if (x->Children[k]->Parent != x || y->Children[k]->Parent != y) {
                return "a child does not point back to its parent";
            }
            pending.emplace_back(x->Children[k].get(), y->Children[k].get());
        }
    }
    return {};
}

}  // namespace lithonote::testing
