/*
 * Tests the XML node tree, where AddChild appends element children held by shared pointers and
 * linked back to their parent. FindChild, FindNextChild, NextChild and ResetCursor all move one
 * child cursor stored in each node, and these tests pin where that cursor sits after each call,
 * including after failed searches and appends. A last test checks that a fresh document starts
 * with no children, no root parent and an empty indent unit.
 */
#include "util/xml/xml_node.h"

#include <gtest/gtest.h>

#include <memory>

namespace lithonote {
namespace {

// A node with children named by the given letters.
class NodeWithChildren : public ::testing::Test {
  protected:
    // Appends in argument order, so Child(i) is the node made from the i-th name given.
    void Add(std::initializer_list<const char16_t*> names) {
        for (const auto* name : names) {
            node.AddChild(name);
        }
    }
    // Indexes Children without a bounds check, so the index must be below the current child count.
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

// A failed FindChild on a node with no children leaves the cursor before the first child. After
// two appends, NextChild therefore yields index 0.
TEST_F(NodeWithChildren, FindChildOnNoChildrenLeavesTheCursorBeforeFirst) {
    EXPECT_EQ(node.FindChild(u"a"), nullptr);
    Add({u"a", u"b"});
    EXPECT_EQ(node.NextChild(), Child(0));
}

// With children a, b, a, c: FindChild("a") stops at index 0, FindNextChild moves to index 2, and
// the next search scans c and fails.
TEST_F(NodeWithChildren, FindNextChildWalksSiblingsOfTheSameName) {
    Add({u"a", u"b", u"a", u"c"});
    EXPECT_EQ(node.FindChild(u"a"), Child(0));
    EXPECT_EQ(node.FindNextChild(), Child(2));
    EXPECT_EQ(node.FindNextChild(), nullptr);
    // The failed search left the cursor on c, so the next step is past the last child.
    EXPECT_EQ(node.NextChild(), nullptr);
    EXPECT_EQ(node.FindNextChild(), nullptr);
}

// Even with two "a" children present, FindNextChild right after ResetCursor returns null.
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

// Once NextChild has run past the end, an append puts the cursor back before the first child, so
// the next step gives a rather than the new x.
TEST_F(NodeWithChildren, AddChildAfterTheEndPutsTheCursorBeforeFirst) {
    Add({u"a", u"b"});
    node.ResetCursor();
    while (node.NextChild() != nullptr) {
    }
    node.AddChild(u"x");
    EXPECT_EQ(node.NextChild(), Child(0));
}

// The cursor rests on b at index 1. Appending d does not move it, so the next step is c at index
// 2.
TEST_F(NodeWithChildren, AddChildKeepsTheCursorOnItsChild) {
    Add({u"a", u"b", u"c"});
    EXPECT_EQ(node.FindChild(u"b"), Child(1));
    node.AddChild(u"d");
    EXPECT_EQ(node.NextChild(), Child(2));
}

// Matching is case-sensitive: "data" does not find "Data". An empty name is matched like any
// other.
TEST_F(NodeWithChildren, NamesCompareExactly) {
    Add({u"Data", u""});
    EXPECT_EQ(node.FindChild(u"data"), nullptr);
    EXPECT_EQ(node.FindChild(u""), Child(1));
}

// kept shares ownership of child a. When parent goes out of scope, a and its own child b stay
// alive with their text.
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

// A default document has an encoding value of 1, a root with no children and no parent, and an
// empty indent unit.
TEST(XmlDocument, StartsEmptyInUtf16LittleEndian) {
    TDwXmlDocument document;
    EXPECT_EQ(document.Encoding, 1);
    EXPECT_TRUE(document.Root.Children.empty());
    EXPECT_EQ(document.Root.Parent, nullptr);
    EXPECT_TRUE(document.IndentUnit.empty());
}

}  // namespace
}  // namespace lithonote
