/*
 * Tests the in-memory text column object, which holds a header, a symbol-comment table and
 * depth-text rows, all kept in the order they were added. SampleColumn builds a fixed column that
 * the copy, clear and self-assignment tests work from. Assign is expected to replace the header,
 * table and rows while the tag, data name and version stay those of the target. AsTextColumnData
 * is checked as a downcast that yields a pointer only for this type.
 */
#include "common/text_column_data.h"

#include <gtest/gtest.h>

namespace lithonote {
namespace {

// Three table rows, one of them empty and one repeating a symbol, plus two data rows; the second
// data row has a null depth and empty text.
TTextColumnData SampleColumn() {
    TTextColumnData data;
    data.Header = u"判定";
    auto& first = data.SymbolTable.AddRow();
    first.Symbol = u"A";
    first.Comment = u"砂質土";
    data.SymbolTable.AddRow();  // empty row is kept
    auto& repeated = data.SymbolTable.AddRow();
    repeated.Symbol = u"A";
    repeated.Comment = u"again";
    auto& row = data.AddRow();
    row.Depth = TDepth(u"3.25");
    row.Text = u"A";
    data.AddRow();  // undefined depth, empty text
    return data;
}

// A fresh object already carries its data name and version constant, with tag 0.
TEST(TextColumnData, NewObjectIsEmptyWithItsIdentity) {
    const TTextColumnData data;
    EXPECT_EQ(data.GetDataName(), u"TEXT_COLUMN_DATA");
    EXPECT_EQ(data.GetVersion(), kTextColumnDataVersion);
    EXPECT_EQ(data.GetTag(), 0);
    EXPECT_EQ(data.Header, u"");
    EXPECT_EQ(data.SymbolTable.RowCount(), 0u);
    EXPECT_EQ(data.RowCount(), 0u);
}

TEST(TextColumnData, AddRowGivesDefaults) {
    TTextColumnData data;
    const auto& row = data.AddRow();
    EXPECT_TRUE(row.Depth.IsNull());
    EXPECT_EQ(row.Text, u"");
    const auto& entry = data.SymbolTable.AddRow();
    EXPECT_EQ(entry.Symbol, u"");
    EXPECT_EQ(entry.Comment, u"");
}

TEST(TextColumnData, KeepsRowsAsAddedWithoutSortingOrDeduplicating) {
    const TTextColumnData data = SampleColumn();
    ASSERT_EQ(data.SymbolTable.RowCount(), 3u);
    EXPECT_EQ(data.SymbolTable.Row(0).Symbol, u"A");
    EXPECT_EQ(data.SymbolTable.Row(1).Symbol, u"");
    EXPECT_EQ(data.SymbolTable.Row(2).Comment, u"again");
    ASSERT_EQ(data.RowCount(), 2u);
    // The depth text 3.25 is held scaled by 100000, so 3.25 becomes 325000.
    EXPECT_EQ(data.Row(0).Depth.ScaledValue, 325000);
    EXPECT_TRUE(data.Row(1).Depth.IsNull());
}

// Tag 7 set before Assign survives it, and the target's old row is replaced rather than kept,
// leaving exactly the two source rows with their depth fields copied.
TEST(TextColumnData, AssignCopiesContentButNotIdentity) {
    const TTextColumnData source = SampleColumn();
    TTextColumnData target;
    target.SetTag(7);
    target.AddRow().Text = u"old";
    target.Assign(source);
    EXPECT_EQ(target.GetTag(), 7);
    EXPECT_EQ(target.GetDataName(), u"TEXT_COLUMN_DATA");
    EXPECT_EQ(target.GetVersion(), kTextColumnDataVersion);
    EXPECT_EQ(target.Header, u"判定");
    ASSERT_EQ(target.SymbolTable.RowCount(), 3u);
    EXPECT_EQ(target.SymbolTable.Row(0).Comment, u"砂質土");
    ASSERT_EQ(target.RowCount(), 2u);
    EXPECT_EQ(target.Row(0).Depth.KindWord, 0x1202u);
    EXPECT_EQ(target.Row(0).Depth.ScaledValue, 325000);
    EXPECT_EQ(target.Row(0).Text, u"A");
}

// Copying from an object with no rows and no table empties both in the target instead of keeping
// the target's.
TEST(TextColumnData, AssignFromEmptyEmptiesRowsAndCopiesHeaderAndTable) {
    TTextColumnData target = SampleColumn();
    TTextColumnData empty;
    empty.Header = u"new";
    target.Assign(empty);
    EXPECT_EQ(target.RowCount(), 0u);
    EXPECT_EQ(target.SymbolTable.RowCount(), 0u);
    EXPECT_EQ(target.Header, u"new");
}

// Assigning the column and its table to themselves keeps every row, so neither Assign may empty
// the target before reading a source that is the same object.
TEST(TextColumnData, AssignToItselfChangesNothing) {
    TTextColumnData data = SampleColumn();
    data.Assign(data);
    data.SymbolTable.Assign(data.SymbolTable);
    EXPECT_EQ(data.RowCount(), 2u);
    EXPECT_EQ(data.SymbolTable.RowCount(), 3u);
    EXPECT_EQ(data.Header, u"判定");
}

// ClearRows empties only the data rows; the header and symbol table stay.
TEST(TextColumnData, ClearRowsKeepsHeaderAndTable) {
    TTextColumnData data = SampleColumn();
    data.ClearRows();
    EXPECT_EQ(data.RowCount(), 0u);
    EXPECT_EQ(data.Header, u"判定");
    EXPECT_EQ(data.SymbolTable.RowCount(), 3u);
}

TEST(TextColumnData, TagIsKeptForTheHost) {
    TTextColumnData data;
    data.SetTag(7);
    EXPECT_EQ(data.GetTag(), 7);
}

// A different data name with a version whose upper bytes match the family's, so rejection cannot
// rest on the version range alone.
class OtherData : public TBasicAdditionalData {
  public:
    OtherData() : TBasicAdditionalData(u"OTHER", kTextColumnDataVersion + 0xFF) {}
};

// Both a foreign object and a null pointer give null.
TEST(TextColumnData, CheckedDowncastRecognisesOnlyTextColumnData) {
    TTextColumnData column;
    OtherData other;
    TBasicAdditionalData* as_base = &column;
    EXPECT_EQ(AsTextColumnData(as_base), &column);
    EXPECT_EQ(AsTextColumnData(static_cast<TBasicAdditionalData*>(&other)), nullptr);
    EXPECT_EQ(AsTextColumnData(static_cast<TBasicAdditionalData*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace lithonote
