// The viewer add-on's column, menu and current-data exports, through the loaded library.
#include <gtest/gtest.h>

#include "common/text_column_data.h"
#include "common/version_code.h"
#include "interface/data_exports.h"
#include "tests/support/fake_menu.h"
#include "tests/viewer/viewer_test_host.h"

namespace lithonote::testing {
namespace {

// For each code, the column exports return 1 only for the exact viewer code, meaning column zero
// of its interface. GetDataId then returns the text-column data version, and 0 otherwise. The
// column count and the tab-change answer are both 1.
TEST_F(ViewerTest, ColumnExportsAnswerOnlyColumnZeroOfTheViewerInterface) {
    struct Case {
        std::int32_t code;
        std::int32_t column_zero;  // is_depth_text_column and draw_column
    };
    for (const auto c :
         {Case{kLogViewerCode, 1}, Case{kLogViewerCode + 1, 0}, Case{kLogViewerCode + 0xFF, 0},
          Case{kBedEditorCode, 0}, Case{kSecondLogHostCode, 0}, Case{0x2001000, 0}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Get<exports::IsDepthTextColumn>()(c.code), c.column_zero);
        // Column zero answers 1 even when both pointers are null.
        EXPECT_EQ(Get<exports::DrawColumn>()(c.code, nullptr, nullptr), c.column_zero);
        EXPECT_EQ(Get<exports::GetDataId>()(c.code), c.column_zero ? kTextColumnDataVersion : 0);
    }
    EXPECT_EQ(Get<exports::GetColumnCount>()(), 1);
    EXPECT_EQ(Get<exports::OnTabChange>()(), 1);
}

// Column(code) evidently preloads the record with sentinel values. For column zero they are
// replaced by the defaults; for the other codes they come back unchanged.
TEST_F(ViewerTest, GetColumnGivesDefaultsForColumnZeroAndLeavesOtherCodesAlone) {
    const auto column = Column();
    EXPECT_EQ(column.InsertPosition, 19);
    EXPECT_EQ(column.Caption, u"追加テキストデータ");
    EXPECT_EQ(column.Width, 600);
    EXPECT_EQ(column.SecondWidth, 600);
    const std::int32_t codes[] = {kLogViewerCode + 1, kBedEditorCode};
    for (const std::int32_t code : codes) {
        const auto untouched = Column(code);
        EXPECT_EQ(untouched.InsertPosition, -5);
        EXPECT_EQ(untouched.Caption, u"untouched");
        EXPECT_EQ(untouched.Width, -6);
        EXPECT_EQ(untouched.SecondWidth, -7);
    }
    Get<exports::GetColumn>()(kLogViewerCode, nullptr);  // no record: nothing happens
}

// The data object is made and filled by the separate data add-on, then kept in a host boring. It
// is destroyed right after SetCurrentData, yet the legend still draws its header and one table
// row.
TEST_F(ViewerTest, CurrentDataCopiesAnObjectMadeByTheDataAddon) {
    host::AddonLibrary data_addon(host::DefaultAddonDirectory(), "lithonote_data");
    TBasicAdditionalData* object = nullptr;
    ASSERT_EQ(data_addon.Export<exports::CreateData>()(kTextColumnDataVersion, &object),
              kTextColumnDataVersion);
    auto* column = AsTextColumnData(object);
    ASSERT_NE(column, nullptr);
    column->Header = u"判定";
    column->SymbolTable.AddRow().Symbol = u"A";
    column->AddRow().Text = u"A";
    host::HostBoring boring;
    boring.Keep(kTextColumnDataName, object);
    Get<exports::SetCurrentData>()(&boring);
    data_addon.Export<exports::DestroyData>()(&object);  // the copy is the add-on's own

    host::RecordingContext context(false, 3400);
    // 950 is 3 × 250 + 200, the small legend height with one table row.
    EXPECT_EQ(Get<exports::Legend2>()(kLogViewerCode, context.get(), 0, 0), 3 * 250 + 200);
    const auto texts = CallsOf(context.calls, "DrawText");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(std::get<std::u16string>(texts[0].args[3]), u"判定");
}

// Handing the same boring again keeps the earlier copy. Handing null drops only the rows: Legend2
// draws nothing, while GetLegendSize still reports one table row and the header still reads "H".
TEST_F(ViewerTest, SameBoringAgainKeepsTheCopyAndNullDropsOnlyTheRows) {
    auto& boring = Boring(u"H", {{u"A", u"a"}}, 2);
    Get<exports::SetCurrentData>()(&boring);
    // The host's object loses its rows; the same pointer again must not re-read it.
    AsTextColumnData(boring.AdditionalDataStore().Find(kTextColumnDataName))->ClearRows();
    Get<exports::SetCurrentData>()(&boring);
    host::RecordingContext kept(false, 3400);
    EXPECT_EQ(Get<exports::Legend2>()(kLogViewerCode, kept.get(), 0, 0), 3 * 250 + 200);

    Get<exports::SetCurrentData>()(nullptr);
    host::RecordingContext dropped(false, 3400);
    EXPECT_EQ(Get<exports::Legend2>()(kLogViewerCode, dropped.get(), 0, 0), 0);
    EXPECT_TRUE(dropped.SurfaceCalls().empty());
    std::int32_t size[2] = {0, 0};
    EXPECT_EQ(Get<exports::GetLegendSize>()(kLogViewerCode, dropped.get(), size), 1);
    EXPECT_EQ(size[1], 3 * 250 + 200);  // header and table kept: one table row

    // Form 3500 leaves headers unspaced, so the drawn text can be compared with the plain "H".
    host::RecordingContext header(false, 3500);
    Get<exports::DrawColumnHeader>()(kLogViewerCode, header.get(), 600);
    EXPECT_EQ(std::get<std::u16string>(CallsOf(header.calls, "DrawText").at(0).args[3]), u"H");
}

// Something else under the identifier, or nothing: no rows, header and table kept.
class NotTextColumn : public TBasicAdditionalData {
  public:
    // Carries the text-column identifier and version, but is a different type from the text-column
    // data.
    NotTextColumn() : TBasicAdditionalData(u"TEXT_COLUMN_DATA", kTextColumnDataVersion) {}
};

// The boring set first has rows. Both a foreign object under the identifier and an empty boring
// then leave zero rows, so Legend2 returns 0 each time.
TEST_F(ViewerTest, BoringWithoutTextColumnDataLeavesNoRows) {
    Get<exports::SetCurrentData>()(&Boring(u"H", {}, 2));
    NotTextColumn other;
    host::HostBoring foreign;
    foreign.Keep(kTextColumnDataName, &other);
    host::HostBoring empty;
    for (host::HostBoring* boring : {&foreign, &empty}) {
        Get<exports::SetCurrentData>()(boring);
        host::RecordingContext context(false, 3400);
        EXPECT_EQ(Get<exports::Legend2>()(kLogViewerCode, context.get(), 0, 0), 0);
    }
}

// Clears the fake create callback's call counter and refusal flag, so counts in each test start
// from zero.
class ViewerMenu : public ViewerTest {
  protected:
    void SetUp() override {
        ViewerTest::SetUp();
        g_create_calls = 0;
        g_create_refuses = false;
    }
    // Calls GetMenu with the fake menu, the fake create callback and the given code, and returns
    // its result.
    std::int32_t Register(FakeMenu& menu, std::int32_t code) {
        return Get<exports::GetMenu>()(&menu, &CreateMenuItem, code);
    }
};

// Even at +0xFF, only the "msAddon" under "mSetting" is made visible and given one item, whose tag
// is the plain viewer code. The "msAddon" under "mFile" stays empty.
TEST_F(ViewerMenu, RegistersUnderSettingsAddonForAnyCodeOfTheInterface) {
    const std::int32_t codes[] = {kLogViewerCode, kLogViewerCode + 0xFF};
    for (const std::int32_t code : codes) {
        FakeMenu menu;
        menu.Add(u"mFile").Add(u"msAddon");
        auto& setting = menu.Add(u"mSetting");
        setting.Add(u"msOther");
        auto& addon = setting.Add(u"msAddon");
        EXPECT_EQ(Register(menu, code), 1);
        EXPECT_TRUE(addon.visible);
        ASSERT_EQ(addon.items.size(), 1u);
        EXPECT_EQ(addon.items[0]->caption, u"追加テキストデータ アドオン設定");
        EXPECT_EQ(addon.items[0]->name, u"msaTextColumnData");
        EXPECT_EQ(addon.items[0]->tag, kLogViewerCode);
        EXPECT_TRUE(menu.items[0]->items[0]->items.empty());  // "msAddon" under "mFile"
    }
}

// A code of another interface returns 0 and leaves the item hidden. Names differing only in case
// ("msetting", "msaddon") are not matched, which still returns 1 without any create call.
TEST_F(ViewerMenu, WrongCodeChangesNothingAndMissingItemsAreNoFailure) {
    FakeMenu menu;
    auto& addon = menu.Add(u"mSetting").Add(u"msAddon");
    EXPECT_EQ(Register(menu, kBedEditorCode), 0);
    EXPECT_FALSE(addon.visible);
    EXPECT_EQ(g_create_calls, 0);

    FakeMenu other;
    other.Add(u"msetting").Add(u"msAddon");
    other.Add(u"mSetting").Add(u"msaddon");
    EXPECT_EQ(Register(other, kLogViewerCode), 1);
    EXPECT_EQ(g_create_calls, 0);
}

// A refusing callback is tried on both "msAddon" items, two calls. A willing one stops at the
// first, so the total reaches 3 and the second item gets no child.
TEST_F(ViewerMenu, TriesEveryAddonItemUntilOneIsCreated) {
    FakeMenu menu;
    auto& first = menu.Add(u"mSetting");
    first.Add(u"msAddon");
    first.Add(u"msAddon");
    g_create_refuses = true;
    EXPECT_EQ(Register(menu, kLogViewerCode), 1);
    EXPECT_EQ(g_create_calls, 2);
    g_create_refuses = false;
    EXPECT_EQ(Register(menu, kLogViewerCode), 1);
    EXPECT_EQ(g_create_calls, 3);  // stops at the first created item
    EXPECT_EQ(first.items[0]->items.size(), 1u);
    EXPECT_TRUE(first.items[1]->items.empty());
}

// A host that says it made an item but hands back none.
int g_null_item_calls = 0;
// Reports success while handing back no item, and counts its calls.
bool LN_CDECL CreateNoItem(THostMenuItem* /*parent*/, THostMenuItem** item) {
    ++g_null_item_calls;
    *item = nullptr;
    return true;
}

TEST_F(ViewerMenu, MissingMenuCallbackOrItemIsNoFailureAndTheFirstTrueStops) {
    FakeMenu menu;
    auto& setting = menu.Add(u"mSetting");
    setting.Add(u"msAddon");
    setting.Add(u"msAddon");
    // A null menu or a null callback returns 1 without calling the create callback.
    EXPECT_EQ(Get<exports::GetMenu>()(nullptr, &CreateMenuItem, kLogViewerCode), 1);
    EXPECT_EQ(Get<exports::GetMenu>()(&menu, nullptr, kLogViewerCode), 1);
    EXPECT_EQ(g_create_calls, 0);
    g_null_item_calls = 0;
    // The first item is made visible and the callback's true ends the search even with a null
    // item, so the second item stays hidden.
    EXPECT_EQ(Get<exports::GetMenu>()(&menu, &CreateNoItem, kLogViewerCode), 1);
    EXPECT_EQ(g_null_item_calls, 1);
    EXPECT_TRUE(setting.items[0]->visible);
    EXPECT_FALSE(setting.items[1]->visible);
}

// A wrong tag or a null item returns 0 without showing a dialog or a message.
TEST_F(ViewerMenu, OnMenuOpensTheDialogOnlyForItsOwnTag) {
    FakeMenuItem item(u"msaTextColumnData", &owner);
    item.tag = kLogViewerCode + 1;
    EXPECT_EQ(Get<exports::OnMenu>()(&item), 0);
    EXPECT_EQ(Get<exports::OnMenu>()(nullptr), 0);
    EXPECT_TRUE(session.shown.empty());
    EXPECT_TRUE(session.messages.empty());
}

// Null handed to the setters and the no-op exports leaves the column defaults as they were.
TEST_F(ViewerTest, StoredCallbacksAreNotCalledAndNoOpsChangeNothing) {
    Get<exports::SetDataAccesser>()(nullptr);
    Get<exports::SetInfoAccesser>()(nullptr);
    Get<exports::SetUpdateView>()(nullptr);
    Get<exports::CloseModeless>()(nullptr);
    Get<exports::OnDepthSelect>()(nullptr);
    const auto column = Column();
    EXPECT_EQ(column.InsertPosition, 19);
    EXPECT_EQ(column.Width, 600);
}

}  // namespace
}  // namespace lithonote::testing
