// Menu entries on a host menu: the editor's under the top-level "mAddon", the column add-ons'
// under "mSetting" / "msAddon".
#include "ui_addon/menu_entry.h"

#include <gtest/gtest.h>

#include "common/version_code.h"
#include "tests/support/fake_menu.h"

namespace lithonote::testing {
namespace {

// This is the entry every editor test registers: parent path {"mAddon"}, false as its second
// field, then caption, name and tag kBedEditorCode. The test at 37 checks that the parent it lands
// under stays hidden, whereas the settings entry at 102 leaves its parent shown.
TMenuEntry EditorEntry() {
    return TMenuEntry{{u"mAddon"}, false, u"追加テキスト欄", u"maTextColumnData", kBedEditorCode};
}

// Reports an item made but hands back none.
bool LN_CDECL ReportsWithoutItem(THostMenuItem* /*parent*/, THostMenuItem** /*item*/) {
    // This counts the call the same way CreateMenuItem is counted, so a test can see how many
    // items were offered. It never writes *item, which tests whether the walk stops on the report
    // alone.
    ++g_create_calls;
    return true;
}

class MenuEntry : public ::testing::Test {
  protected:
    // The create counter and the refuse switch are file-wide state shared by every test. Without
    // this reset, counts from an earlier test would carry into the next one.
    void SetUp() override {
        g_create_calls = 0;
        g_create_refuses = false;
    }
    bool Register(std::int32_t code, const TMenuEntry& entry = EditorEntry(),
                  MenuItemCreateCallback create = &CreateMenuItem) {
        // The code under test is passed as the add-on's code, and kBedEditorCode is always passed
        // as the interface code to match against.
        return RegisterMenuEntry(&menu, create, code, kBedEditorCode, entry);
    }
    FakeMenu menu;
};

TEST_F(MenuEntry, EditorEntryGoesUnderTheTopLevelAddonMenuWhichStaysHidden) {
    FakeMenuItem& file = menu.Add(u"mFile");
    // Only top-level items are searched, so this nested "mAddon" must stay empty.
    file.Add(u"mAddon");  // not top-level: not a place for the entry
    FakeMenuItem& addon = menu.Add(u"mAddon");
    EXPECT_TRUE(Register(kBedEditorCode));
    EXPECT_EQ(g_create_calls, 1);
    EXPECT_TRUE(file.items[0]->items.empty());
    ASSERT_EQ(addon.items.size(), 1u);
    EXPECT_FALSE(addon.visible);
    const FakeMenuItem& entry = *addon.items[0];
    EXPECT_EQ(entry.caption, u"追加テキスト欄");
    EXPECT_EQ(entry.name, u"maTextColumnData");
    EXPECT_EQ(entry.tag, kBedEditorCode);
}

TEST_F(MenuEntry, AnyCodeOfTheInterfaceRegistersAndOtherCodesLeaveTheMenuAlone) {
    struct Case {
        std::int32_t code;
        bool answer;
    };
    // Cases: the interface code itself and 0xFF above it answer true and add one item.
    // kLogViewerCode, 0x2001100 and -1 answer false and add nothing. Each case builds a fresh
    // menu, so an item from one case is not counted in the next.
    for (const auto c : {Case{kBedEditorCode, true}, Case{kBedEditorCode + 0xFF, true},
                         Case{kLogViewerCode, false}, Case{0x2001100, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.code);
        FakeMenu fresh;
        FakeMenuItem& addon = fresh.Add(u"mAddon");
        EXPECT_EQ(RegisterMenuEntry(&fresh, &CreateMenuItem, c.code, kBedEditorCode, EditorEntry()),
                  c.answer);
        EXPECT_EQ(addon.items.size(), c.answer ? 1u : 0u);
    }
}

TEST_F(MenuEntry, WithoutTheAddonMenuTheAnswerIsTrueAndNothingIsAdded) {
    menu.Add(u"mSetting").Add(u"msAddon");
    menu.Add(u"maddon");  // names compare exactly
    // The only "mAddon" here is nested, and "maddon" differs in case. The call still answers true
    // without offering a creation, and it also answers true for a null menu.
    EXPECT_TRUE(Register(kBedEditorCode));
    EXPECT_EQ(g_create_calls, 0);
    EXPECT_TRUE(menu.items[0]->items[0]->items.empty());
    EXPECT_TRUE(menu.items[1]->items.empty());
    EXPECT_TRUE(
        RegisterMenuEntry(nullptr, &CreateMenuItem, kBedEditorCode, kBedEditorCode, EditorEntry()));
}

TEST_F(MenuEntry, StopsAtTheFirstItemTheHostReportsMade) {
    FakeMenuItem& first = menu.Add(u"mAddon");
    FakeMenuItem& second = menu.Add(u"mAddon");
    // There are two top-level "mAddon" items. The first creation reported as made ends the walk,
    // so the second item gets nothing.
    EXPECT_TRUE(Register(kBedEditorCode));
    EXPECT_EQ(first.items.size(), 1u);
    EXPECT_TRUE(second.items.empty());

    // Reported made without an item: the walk stops and nothing is set anywhere.
    g_create_calls = 0;
    // The counter shows a single offer, even though this callback hands back no item.
    EXPECT_TRUE(Register(kBedEditorCode, EditorEntry(), &ReportsWithoutItem));
    EXPECT_EQ(g_create_calls, 1);
    EXPECT_EQ(first.items.size(), 1u);
    EXPECT_TRUE(second.items.empty());
}

TEST_F(MenuEntry, RefusedCreationsAreOfferedToEveryMatchingItem) {
    menu.Add(u"mAddon");
    menu.Add(u"mAddon");
    // A refused creation lets the walk go on to the next matching item. Both items are offered,
    // and the answer is still true.
    g_create_refuses = true;
    EXPECT_TRUE(Register(kBedEditorCode));
    EXPECT_EQ(g_create_calls, 2);
}

TEST_F(MenuEntry, AddonSettingsEntryGoesUnderSettingsAddonWhichIsShown) {
    FakeMenuItem& settings = menu.Add(u"mSetting");
    settings.Add(u"msOther");
    FakeMenuItem& addon = settings.Add(u"msAddon");
    // The settings entry is found by the two-step path "mSetting" then "msAddon". Registering it
    // makes "msAddon" visible and leaves the sibling "msOther" hidden.
    EXPECT_TRUE(RegisterMenuEntry(&menu, &CreateMenuItem, kLogViewerCode, kLogViewerCode,
                                  AddonSettingsMenuEntry(kLogViewerCode)));
    EXPECT_TRUE(addon.visible);
    EXPECT_FALSE(settings.items[0]->visible);
    ASSERT_EQ(addon.items.size(), 1u);
    EXPECT_EQ(addon.items[0]->caption, u"追加テキストデータ アドオン設定");
    EXPECT_EQ(addon.items[0]->name, u"msaTextColumnData");
    EXPECT_EQ(addon.items[0]->tag, kLogViewerCode);
}

TEST(MenuEntryItem, IsKnownByItsTagExactly) {
    FakeMenuItem item(u"maTextColumnData");
    // Only the tag changes between the calls, and it must equal the code exactly. A null item
    // answers false.
    item.tag = kBedEditorCode;
    EXPECT_TRUE(IsMenuEntryItem(&item, kBedEditorCode));
    item.tag = kBedEditorCode + 1;
    EXPECT_FALSE(IsMenuEntryItem(&item, kBedEditorCode));
    EXPECT_FALSE(IsMenuEntryItem(nullptr, kBedEditorCode));
}

}  // namespace
}  // namespace lithonote::testing
