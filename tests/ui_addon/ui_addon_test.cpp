// The state every window add-on derives from, used as the editor will: its menu entry, its
// "dll_name" record and the write-back through its data accesser.
#include "ui_addon/ui_addon.h"

#include <gtest/gtest.h>

#include "common/version_code.h"
#include "host/host_objects.h"
#include "tests/support/fake_menu.h"

namespace lithonote::testing {
namespace {

host::HostBoring* g_boring = nullptr;

std::int32_t LN_CDECL CurrentBoring(std::int32_t /*which*/, TBoringData** data) {
    *data = g_boring;
    return 1;
}

// The shared part alone: what the add-on does with a boring, its entry and its settings is
// each add-on's own, and not what is tested here.
class PlainAddon final : public TUiAddon {
  public:
    using TUiAddon::TUiAddon;
    void SetCurrentData(TBoringData* /*data*/) override {}
    std::int32_t OnMenu(THostMenuItem* /*item*/) override { return 0; }
    std::int32_t ShowSetting(TOwnerComponent* /*owner*/) override { return 0; }
};

class UiAddon : public ::testing::Test {
  protected:
    UiAddon()
        : addon(u"TEXT_COLUMN_BED_EDITOR_DLL", kBedEditorCode,
                TMenuEntry{
                    {u"mAddon"}, false, u"追加テキスト欄", u"maTextColumnData", kBedEditorCode}) {}
    void SetUp() override {
        g_create_calls = 0;
        g_create_refuses = false;
        g_boring = nullptr;
    }
    PlainAddon addon;
};

TEST_F(UiAddon, RegistersItsEntryAndKnowsItByTheTag) {
    FakeMenu menu;
    FakeMenuItem& top = menu.Add(u"mAddon");
    EXPECT_EQ(addon.GetMenu(&menu, &CreateMenuItem, kLogViewerCode), 0);
    EXPECT_TRUE(top.items.empty());
    EXPECT_EQ(addon.GetMenu(&menu, &CreateMenuItem, kBedEditorCode + 1), 1);
    ASSERT_EQ(top.items.size(), 1u);
    EXPECT_TRUE(addon.IsOwnMenuItem(top.items[0].get()));
    top.items[0]->tag = kBedEditorCode + 1;
    EXPECT_FALSE(addon.IsOwnMenuItem(top.items[0].get()));
}

TEST_F(UiAddon, BuildsAsItsRecordTheDllNameAloneAndReadsNothing) {
    TDwJsonObject settings;
    EXPECT_EQ(addon.BuildSetting(&settings), 1);
    EXPECT_EQ(addon.BuildSetting(&settings), 1);
    ASSERT_EQ(JsonChildCount(settings), 2);
    const TDwJsonObject* record = JsonObjectAt(settings, 1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(JsonChildCount(*record), 1);
    EXPECT_EQ(JsonGetString(*record, u"dll_name", u""), u"TEXT_COLUMN_BED_EDITOR_DLL");
    EXPECT_EQ(addon.GetSetting(&settings), 1);
    EXPECT_EQ(addon.GetSetting(nullptr), 0);
    EXPECT_EQ(addon.BuildSetting(nullptr), 0);
}

TEST_F(UiAddon, WritesBackThroughItsDataAccesser) {
    TTextColumnData host_data;
    host::HostBoring boring;
    boring.Keep(kTextColumnDataName, &host_data);
    g_boring = &boring;
    // Not assigned from a literal, which trips a false -Wrestrict of the mingw-w64 compiler.
    addon.WorkingCopy().Data().AddRow().Text = std::u16string(1, u'A');
    EXPECT_FALSE(addon.WriteBack());  // no accesser yet
    addon.SetDataAccesser(&CurrentBoring);
    EXPECT_TRUE(addon.WriteBack());
    ASSERT_EQ(host_data.RowCount(), 1u);
    EXPECT_EQ(host_data.Row(0).Text, u"A");
}

}  // namespace
}  // namespace lithonote::testing
