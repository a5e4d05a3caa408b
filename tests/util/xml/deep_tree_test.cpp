// A million levels of nesting: parsing, writing and destroying must not use the stack per level.
#include <gtest/gtest.h>

#include <string>

#include "util/xml/xml_node.h"
#include "util/xml/xml_text.h"

namespace lithonote {
namespace {

constexpr std::size_t kLevels = 1000000;

std::u16string Nested(std::size_t levels) {
    std::u16string text;
    text.reserve(levels * 7);
    for (std::size_t i = 0; i < levels; ++i) {
        text += u"<a>";
    }
    text += u"x";
    for (std::size_t i = 0; i < levels; ++i) {
        text += u"</a>";
    }
    return text;
}

TEST(DeepTree, ParsesWritesAndDestroysAMillionLevels) {
    const std::u16string text = Nested(kLevels);
    auto document = std::make_unique<TDwXmlDocument>();
    ASSERT_TRUE(Parse(*document, text, 1));
    const TDwXmlNode* node = &document->Root;
    std::size_t depth = 0;
    while (!node->Children.empty()) {
        node = node->Children.front().get();
        ++depth;
    }
    EXPECT_EQ(depth, kLevels);
    EXPECT_EQ(node->Text, u"x");

    std::u16string written;
    ToText(*document, written, u"", true);
    // Each level writes "<a>" CR LF and "</a>" CR LF; the innermost holds its text on one line.
    EXPECT_EQ(written.size(), (kLevels - 1) * 11 + 10);
    EXPECT_EQ(written.substr(written.size() - 6), u"</a>\r\n");

    document.reset();  // destroys the chain
}

TEST(DeepTree, ReparsingReleasesADeepTree) {
    TDwXmlDocument document;
    TDwXmlNode* node = &document.Root;
    for (std::size_t i = 0; i < kLevels; ++i) {
        node = node->AddChild(u"a");
    }
    ASSERT_TRUE(Parse(document, u"<b/>", 1));
    ASSERT_EQ(document.Root.Children.size(), 1u);
}

}  // namespace
}  // namespace lithonote
