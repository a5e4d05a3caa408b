// The sheet add-on through the loaded library: its column, width, menu entry, settings record
// and width dialog (driven by a script session handed over as the owner's presenter).
#include <gtest/gtest.h>

#include "common/text_column_data.h"
#include "common/version_code.h"
#include "interface/frame_exports.h"
#include "interface/sheet_exports.h"
#include "tests/support/column_addon_host.h"
#include "tests/support/fake_menu.h"

namespace lithonote::testing {
namespace {

// The dll_name the sheet's settings record carries; a record under another name is answered 1 but
// leaves the settings unchanged, as RecordMembersInOrderAndReadBack checks.
constexpr char16_t kSheet[] = u"TEXT_COLUMN_PAVO_DLL";

// ColumnAddonTest loads the library afresh for each test, so every test starts with the column
// hidden and a width of 200.
class SheetTest : public ColumnAddonTest {
  protected:
    SheetTest() : ColumnAddonTest("lithonote_sheet") {}
    // Any nonzero value turns the column on: 1, -1 and 7 all make GetShow answer 1.
    void SetShow(std::int32_t value) { Get<exports::SetShow>()(value); }
    std::int32_t CalcWidth() const { return Get<exports::CalcWidth>()(); }
    // Defaults to kSecondLogHostCode, the only code these tests expect to get a nonzero width.
    std::int32_t ColumnWidth(std::int32_t code = kSecondLogHostCode) const {
        return Get<exports::GetColumnWidth>()(code);
    }
    // The owner's presenter is the fixture's session, so the dialog plays whatever steps the test
    // queued on the session before this call.
    std::int32_t ShowSetting() { return Get<exports::ShowSetting>()(&owner); }
    // Wraps the record in an unnamed settings container, the shape GetSetting is handed, and
    // returns the export's answer.
    std::int32_t Read(std::unique_ptr<TDwJsonObject> record) {
        TDwJsonObject settings(u"");
        AddJsonChild(settings, std::move(record));
        return Get<exports::GetSetting>()(&settings);
    }
    // show and width as the add-on's record says now.
    std::pair<bool, std::int32_t> Settings() const {
        // Built expects exactly one record, so the first child is the sheet's own.
        const auto settings = Built();
        const TDwJsonObject* record = JsonObjectAt(*settings, 0);
        return {JsonGetBoolean(*record, u"show", false), JsonGetInteger(*record, u"width", -1)};
    }
};

// Width follows the switch: 200 while shown, 0 while hidden, and only kSecondLogHostCode gets a
// width.
TEST_F(SheetTest, HiddenAfterLoadingAndShownWidthFollowsTheSwitch) {
    EXPECT_EQ(Get<exports::GetShow>()(), 0);
    EXPECT_EQ(CalcWidth(), 0);
    EXPECT_EQ(ColumnWidth(), 0);
    for (const std::int32_t on : {1, -1, 7}) {
        SetShow(on);
        EXPECT_EQ(Get<exports::GetShow>()(), 1);
        EXPECT_EQ(CalcWidth(), 200);
        EXPECT_EQ(ColumnWidth(), 200);
        EXPECT_EQ(ColumnWidth(kSecondLogHostCode + 1), 0);
        EXPECT_EQ(ColumnWidth(kLogViewerCode), 0);
        SetShow(0);
        EXPECT_EQ(CalcWidth(), 0);
    }
}

TEST_F(SheetTest, ColumnExportsCheckTheirCodes) {
    // column_zero is the expected answer of IsDepthTextColumn and also decides whether GetDataId
    // should give kTextColumnDataVersion or 0; exact is DrawColumn's expected answer.
    struct Case {
        std::int32_t code;
        std::int32_t column_zero, exact;
    };
    for (const auto c : {Case{kSecondLogHostCode, 1, 1}, Case{kSecondLogHostCode + 1, 0, 0},
                         Case{kSecondLogHostCode + 0xFF, 0, 0}, Case{kLogViewerCode, 0, 0}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Get<exports::IsDepthTextColumn>()(c.code), c.column_zero);
        EXPECT_EQ(Get<exports::GetDataId>()(c.code), c.column_zero ? kTextColumnDataVersion : 0);
        EXPECT_EQ(Get<exports::DrawColumn>()(c.code, nullptr, nullptr), c.exact);
    }
    EXPECT_EQ(Get<exports::GetColumnCount>()(), 1);
}

TEST_F(SheetTest, TitleIsTenUnitsWithItsNul) {
    // The title is nine characters plus its NUL, ten units; the two trailing '#' show that nothing
    // past them is written.
    std::u16string buffer(12, u'#');
    EXPECT_EQ(Get<exports::GetAddonTitle>()(buffer.data()), 1);
    EXPECT_EQ(buffer, std::u16string(u"追加テキストデータ\0##", 12));
    EXPECT_EQ(Get<exports::GetAddonTitle>()(nullptr), 0);
}

TEST_F(SheetTest, MenuEntryCarriesTheSheetTag) {
    // g_create_refuses is a global that outlives a single test, so it is reset here.
    g_create_refuses = false;
    FakeMenu menu;
    auto& addon = menu.Add(u"mSetting").Add(u"msAddon");
    EXPECT_EQ(Get<exports::GetMenu>()(&menu, &CreateMenuItem, kLogViewerCode), 0);
    EXPECT_TRUE(addon.items.empty());
    // kLogViewerCode is refused, yet kSecondLogHostCode + 0xFF is accepted and the item's tag is
    // still kSecondLogHostCode.
    EXPECT_EQ(Get<exports::GetMenu>()(&menu, &CreateMenuItem, kSecondLogHostCode + 0xFF), 1);
    ASSERT_EQ(addon.items.size(), 1u);
    EXPECT_EQ(addon.items[0]->tag, kSecondLogHostCode);
    EXPECT_EQ(addon.items[0]->name, u"msaTextColumnData");
    EXPECT_EQ(addon.items[0]->caption, u"追加テキストデータ アドオン設定");
}

TEST_F(SheetTest, OnMenuAnswersTwoForItsItemWhetherConfirmedOrNot) {
    FakeMenuItem item(u"msaTextColumnData", &owner);
    // An item tagged with another code answers 0 and shows no dialog.
    item.tag = kSecondLogHostCode + 1;
    EXPECT_EQ(Get<exports::OnMenu>()(&item), 0);
    EXPECT_TRUE(session.shown.empty());
    item.tag = kSecondLogHostCode;
    session.Click(u"CancelButton");
    EXPECT_EQ(Get<exports::OnMenu>()(&item), 2);
    // The typed 450 replaces the selected initial text before Apply.
    session.Type(u"450").Click(u"ApplyButton");
    EXPECT_EQ(Get<exports::OnMenu>()(&item), 2);
    EXPECT_EQ(Settings().second, 450);
}

TEST_F(SheetTest, RecordMembersInOrderAndReadBack) {
    const auto settings = Built();
    const TDwJsonObject* record = JsonObjectAt(*settings, 0);
    ASSERT_NE(record, nullptr);
    // Members come in the order dll_name, show, width, with the defaults false and 200.
    ASSERT_EQ(JsonChildCount(*record), 3);
    EXPECT_EQ(record->Children[0]->Key, u"dll_name");
    EXPECT_EQ(record->Children[0]->AsString(), kSheet);
    EXPECT_EQ(record->Children[1]->Key, u"show");
    EXPECT_EQ(record->Children[1]->Kind, 11);
    EXPECT_EQ(record->Children[1]->AsString(), u"false");
    EXPECT_EQ(record->Children[2]->Key, u"width");
    EXPECT_EQ(record->Children[2]->Kind, 9);
    EXPECT_EQ(record->Children[2]->AsInteger(), 200);

    // A record that names only one member changes that member and keeps the other.
    EXPECT_EQ(Read(Record(kSheet, Members(MakeJsonBoolean(u"show", true)))), 1);
    EXPECT_EQ(Settings(), std::make_pair(true, 200));
    EXPECT_EQ(CalcWidth(), 200);
    EXPECT_EQ(Read(Record(kSheet, Members(MakeJsonInteger(u"width", 320)))), 1);
    EXPECT_EQ(Settings(), std::make_pair(true, 320));
    EXPECT_EQ(Read(Record(u"TEXT_COLUMN_LOG_VIEWER_DLL", Members(MakeJsonInteger(u"width", 9)))),
              1);
    EXPECT_EQ(Settings(), std::make_pair(true, 320));
}

TEST_F(SheetTest, MembersOfTheWrongKindKeepTheirValue) {
    // An object for show and the string "2 mm" for width change nothing, while the string "TRUE"
    // for show is expected to turn it on.
    EXPECT_EQ(Read(Record(kSheet, Members(std::make_unique<TDwJsonObject>(u"show"),
                                          MakeJsonString(u"width", u"2 mm")))),
              1);
    EXPECT_EQ(Settings(), std::make_pair(false, 200));
    EXPECT_EQ(Read(Record(kSheet, Members(MakeJsonString(u"show", u"TRUE"),
                                          std::make_unique<TDwJsonObject>(u"width")))),
              1);
    EXPECT_EQ(Settings(), std::make_pair(true, 200));
}

TEST_F(SheetTest, DialogLooksAsDesigned) {
    // Cancel is queued first, so the dialog closes with nothing changed; the layout text is
    // compared whole.
    session.Click(u"CancelButton");
    EXPECT_EQ(ShowSetting(), 1);
    ASSERT_EQ(session.shown.size(), 1u);
    EXPECT_EQ(session.shown[0].layout,
              "form PavoSettingDialog \"追加テキストデータ 描画設定\" 211x84 dialog Tahoma 8\n"
              "label WidthLabel 16,16 \"表示幅(1/100mm)\" for WidthEdit\n"
              "edit WidthEdit 110,12 76x21 tab 0 ime-off focused digits \"200\" sel 0+3\n"
              "button ApplyButton 16,50 75x25 tab 1 \"設定\" ok\n"
              "button CancelButton 121,50 75x25 tab 2 \"キャンセル\" cancel\n");
}

TEST_F(SheetTest, DialogBelongsToTheOwnersWindowOrElseTheBoundHostWindow) {
    int host_window = 0;
    // The int's address serves only as a distinct window handle to compare against.
    Get<exports::SetWindowHandle>()(&host_window);
    session.Close();
    ShowSetting();
    ASSERT_EQ(session.shown.size(), 1u);
    EXPECT_EQ(session.shown[0].owner_window, &host_window);
}

TEST_F(SheetTest, ConfirmedWidthConvertsAndCancelKeepsIt) {
    // The width box has the focus with its text selected, as a person finds it.
    session.Key(u"Delete").Click(u"ApplyButton");
    EXPECT_EQ(ShowSetting(), 1);
    EXPECT_EQ(Settings().second, 600);  // emptied: 600, not the initial 200

    // Typing, cursor moves and Enter inside the edit do not apply a value, so the width stays 600.
    session.Type(u"3a5").Key(u"Left").Type(u"0").Key(u"Enter");
    EXPECT_EQ(ShowSetting(), 1);  // Enter on the edit closes nothing
    EXPECT_EQ(Settings().second, 600);
    session.Type(u"350").Key(u"Tab").Key(u"Enter");  // Tab to the apply button, Enter presses it
    EXPECT_EQ(ShowSetting(), 1);
    // A confirmed width is stored while the column is hidden, but CalcWidth reports 0 until
    // SetShow turns it on.
    EXPECT_EQ(CalcWidth(), 0);  // still hidden
    SetShow(1);
    EXPECT_EQ(CalcWidth(), 350);

    // Both Cancel and closing the window leave 350.
    session.Type(u"5").Click(u"CancelButton");
    EXPECT_EQ(ShowSetting(), 1);
    session.Key(u"Backspace").Close();
    EXPECT_EQ(ShowSetting(), 1);
    EXPECT_EQ(CalcWidth(), 350);
    // The session must not have stopped partway through its queued steps; Failure gives the reason
    // if it did.
    EXPECT_FALSE(session.Stopped()) << session.Failure();
}

}  // namespace
}  // namespace lithonote::testing
