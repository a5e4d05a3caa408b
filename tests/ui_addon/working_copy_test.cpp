// The working copy against a host's borings: taken by the column add-ons' rule or always, and
// written back through the current boring or the data accesser.
#include "ui_addon/working_copy.h"

#include <gtest/gtest.h>

#include "common/text_column_data.h"
#include "host/host_objects.h"

namespace lithonote {
namespace {

// The data accesser's answer, the argument it got and how often it was asked.
TBoringData* g_accessed = nullptr;
// It starts at -7, so a call made with 0 shows up as a change.
std::int32_t g_accessed_with = -7;
int g_accesser_calls = 0;

std::int32_t LN_CDECL GiveBoring(std::int32_t which, TBoringData** data) {
    ++g_accesser_calls;
    // Each call records its argument and hands back whatever g_accessed holds, answering 1.
    g_accessed_with = which;
    *data = g_accessed;
    return 1;
}

// Something else under the identifier.
class NotTextColumn : public TBasicAdditionalData {
  public:
    // This uses the same identifier and version as text column data and is kept under
    // kTextColumnDataName in the foreign boring. FindTextColumnData must therefore reject it by
    // its kind, not its name.
    NotTextColumn() : TBasicAdditionalData(u"TEXT_COLUMN_DATA", kTextColumnDataVersion) {}
};

class WorkingCopy : public ::testing::Test {
  protected:
    void SetUp() override {
        g_accessed = nullptr;
        g_accessed_with = -7;
        g_accesser_calls = 0;
        // data starts with header "H", one symbol and two rows.
        Fill(data, u"H", 2);
        boring.Keep(kTextColumnDataName, &data);
        foreign.Keep(kTextColumnDataName, &not_text_column);
    }
    // For rows = 2, this adds rows at depth 100000 and 200000, both with text "A". Each call also
    // adds one symbol "A".
    static void Fill(TTextColumnData& target, std::u16string header, std::int32_t rows) {
        target.Header = std::move(header);
        target.SymbolTable.AddRow().Symbol = u"A";
        for (std::int32_t i = 1; i <= rows; ++i) {
            auto& row = target.AddRow();
            row.Depth = TDepth(i * 100000);
            row.Text = u"A";
        }
    }

    TTextColumnData data;
    NotTextColumn not_text_column;
    host::HostBoring boring;   // holds data
    host::HostBoring foreign;  // holds an object of another kind
    host::HostBoring empty;
    TWorkingCopy copy;
};

TEST_F(WorkingCopy, FindsOnlyTextColumnDataUnderTheIdentifier) {
    // A boring with nothing under the identifier answers null, as does a null boring.
    EXPECT_EQ(FindTextColumnData(&boring), &data);
    EXPECT_EQ(FindTextColumnData(&foreign), nullptr);
    EXPECT_EQ(FindTextColumnData(&empty), nullptr);
    EXPECT_EQ(FindTextColumnData(nullptr), nullptr);
}

TEST_F(WorkingCopy, SetKeepsTheCopyForTheSameBoringAndReloadAlwaysRereads) {
    copy.Set(&boring);
    EXPECT_EQ(copy.Host(), &boring);
    EXPECT_EQ(copy.Data().RowCount(), 2u);
    // With the rows cleared at the source, a second Set on the same boring keeps the copy's two
    // rows. Only Reload reads the source again.
    data.ClearRows();
    copy.Set(&boring);
    EXPECT_EQ(copy.Data().RowCount(), 2u);
    copy.Reload(&boring);
    EXPECT_EQ(copy.Data().RowCount(), 0u);
}

TEST_F(WorkingCopy, ABoringWithoutTextColumnDataDropsOnlyTheRows) {
    for (host::HostBoring* other : {&foreign, &empty, static_cast<host::HostBoring*>(nullptr)}) {
        copy.Reload(&boring);
        // Each turn first reloads from boring, then switches to a boring with no text column data,
        // or to null. The host changes and the rows are dropped, but the header and the symbol
        // table from the reload stay.
        copy.Set(other);
        EXPECT_EQ(copy.Host(), other);
        EXPECT_EQ(copy.Data().RowCount(), 0u);
        EXPECT_EQ(copy.Data().Header, u"H");
        EXPECT_EQ(copy.Data().SymbolTable.RowCount(), 1u);
    }
}

TEST_F(WorkingCopy, WriteBackGoesToTheCurrentBoringWithoutAskingTheHost) {
    copy.Set(&boring);
    copy.Data().Header = u"edited";
    copy.Data().AddRow().Text = u"B";
    // The accesser would answer with the empty boring. It is never called, because the current
    // boring is used.
    g_accessed = &empty;
    EXPECT_TRUE(copy.WriteBack(&GiveBoring));
    EXPECT_EQ(g_accesser_calls, 0);
    EXPECT_EQ(data.Header, u"edited");
    // The copy's two rows plus the added one make three. The header is also written back, and the
    // symbol table keeps its single row.
    ASSERT_EQ(data.RowCount(), 3u);
    EXPECT_EQ(data.Row(2).Text, u"B");
    EXPECT_EQ(data.SymbolTable.RowCount(), 1u);
}

TEST_F(WorkingCopy, WithoutACurrentBoringWriteBackAsksTheAccesserWithZero) {
    // No Set has been made, so there is no current boring and the accesser is asked instead.
    Fill(copy.Data(), u"mine", 4);
    g_accessed = &boring;
    EXPECT_TRUE(copy.WriteBack(&GiveBoring));
    EXPECT_EQ(g_accesser_calls, 1);
    EXPECT_EQ(g_accessed_with, 0);
    EXPECT_EQ(data.Header, u"mine");
    EXPECT_EQ(data.RowCount(), 4u);
}

TEST_F(WorkingCopy, NothingIsCopiedWhenNoTextColumnDataIsFound) {
    struct Case {
        const char* what;
        host::HostBoring* current;
        DataAccesser accesser;
        host::HostBoring* accessed;
    };
    for (const auto& c : {Case{"no boring, no accesser", nullptr, nullptr, nullptr},
                          Case{"the accesser gives none", nullptr, &GiveBoring, nullptr},
                          Case{"the accesser's boring has none", nullptr, &GiveBoring, &empty},
                          Case{"another kind in the accesser's", nullptr, &GiveBoring, &foreign},
                          Case{"another kind in the current", &foreign, &GiveBoring, &boring}}) {
        SCOPED_TRACE(c.what);
        TWorkingCopy fresh;
        fresh.Set(c.current);
        Fill(fresh.Data(), u"lost", 1);
        g_accessed = c.accessed;
        // Every case answers false and leaves data at header "H" with two rows.
        EXPECT_FALSE(fresh.WriteBack(c.accesser));
        EXPECT_EQ(data.Header, u"H");
        EXPECT_EQ(data.RowCount(), 2u);
    }
}

TEST_F(WorkingCopy, WithoutAnAccesserTheCallAnswersMinusOneAndLeavesThePointer) {
    TBoringData* kept = &boring;
    // With no accesser the call answers -1 and leaves the pointer untouched. With one, it returns
    // the accesser's 1 and takes its boring.
    EXPECT_EQ(CallDataAccesser(nullptr, &kept), -1);
    EXPECT_EQ(kept, &boring);
    g_accessed = &empty;
    EXPECT_EQ(CallDataAccesser(&GiveBoring, &kept), 1);
    EXPECT_EQ(kept, &empty);
}

}  // namespace
}  // namespace lithonote
