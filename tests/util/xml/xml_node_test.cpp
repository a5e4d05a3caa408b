#include "util/xml/xml_node.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "util/xml/node_block.h"
#include "util/xml/node_blocks.h"
#include "util/xml/xml_text.h"

namespace lithonote {
namespace {

// A node with children named by the given letters.
class NodeWithChildren : public ::testing::Test {
  protected:
    void Add(std::initializer_list<const char16_t*> names) {
        for (const auto* name : names) {
            node.AddChild(name);
        }
    }
    const TDwXmlNode* Child(std::size_t index) const { return node.Children[index].get(); }
    TDwXmlNode node;
};

TEST_F(NodeWithChildren, AddChildMakesAnElementOwnedByItsParent) {
    TDwXmlNode* child = node.AddChild(u"データ");
    EXPECT_EQ(child->NodeType, kXmlElement);
    EXPECT_EQ(child->Name, u"データ");
    EXPECT_TRUE(child->Text.empty());
    EXPECT_TRUE(child->Attribute.Text.empty());
    EXPECT_EQ(child->Parent, &node);
    ASSERT_EQ(node.Children.size(), 1u);
    EXPECT_EQ(node.Children[0].get(), child);
}

TEST_F(NodeWithChildren, FindChildOnNoChildrenLeavesTheCursorBeforeFirst) {
    EXPECT_EQ(node.FindChild(u"a"), nullptr);
    Add({u"a", u"b"});
    EXPECT_EQ(node.NextChild(), Child(0));
}

TEST_F(NodeWithChildren, FindNextChildWalksSiblingsOfTheSameName) {
    Add({u"a", u"b", u"a", u"c"});
    EXPECT_EQ(node.FindChild(u"a"), Child(0));
    EXPECT_EQ(node.FindNextChild(), Child(2));
    EXPECT_EQ(node.FindNextChild(), nullptr);
    // The failed search left the cursor on c, so the next step is past the last child.
    EXPECT_EQ(node.NextChild(), nullptr);
    EXPECT_EQ(node.FindNextChild(), nullptr);
}

TEST_F(NodeWithChildren, FindNextChildAfterResetFindsNothing) {
    Add({u"a", u"a"});
    node.ResetCursor();
    EXPECT_EQ(node.FindNextChild(), nullptr);
}

TEST_F(NodeWithChildren, NextChildVisitsEveryChildOnceThenKeepsReturningNull) {
    Add({u"a", u"b", u"c"});
    node.ResetCursor();
    EXPECT_EQ(node.NextChild(), Child(0));
    EXPECT_EQ(node.NextChild(), Child(1));
    EXPECT_EQ(node.NextChild(), Child(2));
    EXPECT_EQ(node.NextChild(), nullptr);
    EXPECT_EQ(node.NextChild(), nullptr);
}

TEST_F(NodeWithChildren, AddChildAfterTheEndPutsTheCursorBeforeFirst) {
    Add({u"a", u"b"});
    node.ResetCursor();
    while (node.NextChild() != nullptr) {
    }
    node.AddChild(u"x");
    EXPECT_EQ(node.NextChild(), Child(0));
}

TEST_F(NodeWithChildren, AddChildKeepsTheCursorOnItsChild) {
    Add({u"a", u"b", u"c"});
    EXPECT_EQ(node.FindChild(u"b"), Child(1));
    node.AddChild(u"d");
    EXPECT_EQ(node.NextChild(), Child(2));
}

TEST_F(NodeWithChildren, NamesCompareExactly) {
    Add({u"Data", u""});
    EXPECT_EQ(node.FindChild(u"data"), nullptr);
    EXPECT_EQ(node.FindChild(u""), Child(1));
}

TEST_F(NodeWithChildren, AChildHeldElsewhereOutlivesItsParentWithItsSubtree) {
    std::shared_ptr<TDwXmlNode> kept;
    {
        TDwXmlNode parent;
        TDwXmlNode* grandchild = parent.AddChild(u"a")->AddChild(u"b");
        grandchild->Text = std::u16string(u"x");
        kept = parent.Children[0];
    }
    ASSERT_EQ(kept->Children.size(), 1u);
    EXPECT_EQ(kept->Children[0]->Text, u"x");
}

// Whether a children array sits in a parse's node blocks rather than a heap block of its own.
bool InParsedBlock(const TDwXmlChildren& children) {
    return xml_detail::OwnerOf(children.data()) != nullptr;
}

TEST(XmlChildren, AParseKeepsItsArraysInItsBlocksForAsLongAsAnyoneHoldsThem) {
    // The most children whose array a block takes, from the width of a shared reference (8
    // bytes in the hosts' 32-bit build, 16 in a 64-bit one), and one more.
    const std::size_t most = xml_detail::kLargeBytes / sizeof(TDwXmlChildren::value_type);
    std::u16string text = u"<a><b><c>1</c><c>2</c></b><most>";
    for (std::size_t i = 0; i < most; ++i) {
        text += u"<c/>";
    }
    text += u"</most><many>";
    for (std::size_t i = 0; i < most + 1; ++i) {
        text += u"<c/>";
    }
    text += u"</many></a>";
    TDwXmlChildren kept;
    TDwXmlChildren grown;
    {
        TDwXmlDocument document;
        ASSERT_TRUE(Parse(document, text, 1));
        TDwXmlNode& a = *document.Root.Children.at(0);
        TDwXmlNode& b = *a.Children.at(0);
        EXPECT_TRUE(InParsedBlock(a.Children));
        EXPECT_TRUE(InParsedBlock(b.Children));
        // An array as large as a block's share is the block's; one child more, the heap's.
        EXPECT_TRUE(InParsedBlock(a.Children.at(1)->Children));
        EXPECT_EQ(a.Children.at(1)->Children.size(), most);
        EXPECT_FALSE(InParsedBlock(a.Children.at(2)->Children));
        EXPECT_EQ(a.Children.at(2)->Children.size(), most + 1);
        // Taken out of its node, the array outlives the node and the document.
        kept = std::move(b.Children);
        // Grown after the parse, an array moves to the heap and gives its block's room back.
        a.AddChild(u"d");
        EXPECT_FALSE(InParsedBlock(a.Children));
        grown = std::move(a.Children);
    }
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0]->Name, u"c");
    EXPECT_EQ(kept[1]->Text, u"2");
    ASSERT_EQ(grown.size(), 4u);
    EXPECT_EQ(grown[3]->Name, u"d");
    // Made outside a parse, an array is the heap's.
    TDwXmlNode node;
    node.AddChild(u"x");
    EXPECT_FALSE(InParsedBlock(node.Children));
}

TEST(XmlDocument, StartsEmptyInUtf16LittleEndian) {
    TDwXmlDocument document;
    EXPECT_EQ(document.Encoding, 1);
    EXPECT_TRUE(document.Root.Children.empty());
    EXPECT_EQ(document.Root.Parent, nullptr);
    EXPECT_TRUE(document.IndentUnit.empty());
}

}  // namespace
}  // namespace lithonote
