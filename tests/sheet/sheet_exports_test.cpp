// The sheet add-on through the loaded library: its column, width, menu entry, settings record
// and width dialog (driven by a scripted presenter handed over as the owner's).
#include <gtest/gtest.h>

#include "interface/frame_exports.h"
#include "interface/sheet_exports.h"
#include "tests/support/column_addon_host.h"
#include "tests/support/fake_menu.h"

namespace lithonote::testing {
namespace {

constexpr char16_t kSheet[] = u"TEXT_COLUMN_PAVO_DLL";

class SheetTest : public ColumnAddonTest {
  protected:
    SheetTest() : ColumnAddonTest("lithonote_sheet") {}
    void SetShow(std::int32_t value) { Get<SetShowFn>("set_show")(value); }
    std::int32_t CalcWidth() const { return Get<CalcWidthFn>("calc_width")(); }
    std::int32_t ColumnWidth(std::int32_t code = 0x2001400) const {
        return Get<GetColumnWidthFn>("get_column_width")(code);
    }
    std::int32_t ShowSetting() { return Get<ShowSettingFn>("show_setting")(&owner); }
    std::int32_t Read(std::unique_ptr<TDwJsonObject> record) {
        TDwJsonObject settings(u"");
        AddJsonChild(settings, std::move(record));
        return Get<GetSettingFn>("get_setting")(&settings);
    }
    // show and width as the add-on's record says now.
    std::pair<bool, std::int32_t> Settings() const {
        const auto settings = Built();
        const TDwJsonObject* record = JsonObjectAt(*settings, 0);
        return {JsonGetBoolean(*record, u"show", false), JsonGetInteger(*record, u"width", -1)};
    }
};

TEST_F(SheetTest, HiddenAfterLoadingAndShownWidthFollowsTheSwitch) {
    EXPECT_EQ(Get<GetShowFn>("get_show")(), 0);
    EXPECT_EQ(CalcWidth(), 0);
    EXPECT_EQ(ColumnWidth(), 0);
    for (const std::int32_t on : {1, -1, 7}) {
        SetShow(on);
        EXPECT_EQ(Get<GetShowFn>("get_show")(), 1);
        EXPECT_EQ(CalcWidth(), 200);
        EXPECT_EQ(ColumnWidth(), 200);
        EXPECT_EQ(ColumnWidth(0x2001401), 0);
        EXPECT_EQ(ColumnWidth(0x2001300), 0);
        SetShow(0);
        EXPECT_EQ(CalcWidth(), 0);
    }
}

TEST_F(SheetTest, ColumnExportsCheckTheirCodes) {
    struct Case {
        std::int32_t code;
        std::int32_t column_zero, exact;
    };
    for (const auto c : {Case{0x2001400, 1, 1}, Case{0x2001401, 0, 0}, Case{0x20014FF, 0, 0},
                         Case{0x2001300, 0, 0}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Get<IsDepthTextColumnFn>("is_depth_text_column")(c.code), c.column_zero);
        EXPECT_EQ(Get<GetDataIdFn>("get_data_id")(c.code), c.column_zero ? 0x1001100 : 0);
        EXPECT_EQ(Get<DrawColumnFn>("draw_column")(c.code, nullptr, nullptr), c.exact);
    }
    EXPECT_EQ(Get<GetColumnCountFn>("get_column_count")(), 1);
}

TEST_F(SheetTest, TitleIsTenUnitsWithItsNul) {
    std::u16string buffer(12, u'#');
    EXPECT_EQ(Get<GetAddonTitleFn>("get_addon_title")(buffer.data()), 1);
    EXPECT_EQ(buffer, std::u16string(u"追加テキストデータ\0##", 12));
    EXPECT_EQ(Get<GetAddonTitleFn>("get_addon_title")(nullptr), 0);
}

TEST_F(SheetTest, MenuEntryCarriesTheSheetTag) {
    g_create_refuses = false;
    FakeMenu menu;
    auto& addon = menu.Add(u"mSetting").Add(u"msAddon");
    EXPECT_EQ(Get<GetMenuFn>("get_menu")(&menu, &CreateMenuItem, 0x2001300), 0);
    EXPECT_TRUE(addon.items.empty());
    EXPECT_EQ(Get<GetMenuFn>("get_menu")(&menu, &CreateMenuItem, 0x20014FF), 1);
    ASSERT_EQ(addon.items.size(), 1u);
    EXPECT_EQ(addon.items[0]->tag, 0x2001400);
    EXPECT_EQ(addon.items[0]->name, u"msaTextColumnData");
    EXPECT_EQ(addon.items[0]->caption, u"追加テキストデータ アドオン設定");
}

TEST_F(SheetTest, OnMenuAnswersTwoForItsItemWhetherConfirmedOrNot) {
    FakeMenuItem item(u"msaTextColumnData", &owner);
    item.tag = 0x2001401;
    EXPECT_EQ(Get<OnMenuFn>("on_menu")(&item), 0);
    EXPECT_TRUE(presenter.shown.empty());
    item.tag = 0x2001400;
    presenter.Press(u"CancelButton");
    EXPECT_EQ(Get<OnMenuFn>("on_menu")(&item), 2);
    presenter.Clear(u"WidthEdit").Type(u"WidthEdit", u"450").Press(u"ApplyButton");
    EXPECT_EQ(Get<OnMenuFn>("on_menu")(&item), 2);
    EXPECT_EQ(Settings().second, 450);
}

TEST_F(SheetTest, RecordMembersInOrderAndReadBack) {
    const auto settings = Built();
    const TDwJsonObject* record = JsonObjectAt(*settings, 0);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(JsonChildCount(*record), 3);
    EXPECT_EQ(record->Children[0]->Key, u"dll_name");
    EXPECT_EQ(record->Children[0]->AsString(), kSheet);
    EXPECT_EQ(record->Children[1]->Key, u"show");
    EXPECT_EQ(record->Children[1]->Kind, 11);
    EXPECT_EQ(record->Children[1]->AsString(), u"false");
    EXPECT_EQ(record->Children[2]->Key, u"width");
    EXPECT_EQ(record->Children[2]->Kind, 9);
    EXPECT_EQ(record->Children[2]->AsInteger(), 200);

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
    presenter.Press(u"CancelButton");
    EXPECT_EQ(ShowSetting(), 1);
    ASSERT_EQ(presenter.shown.size(), 1u);
    const auto& form = presenter.shown[0];
    EXPECT_EQ(form.caption, u"追加テキストデータ 描画設定");
    EXPECT_EQ(form.client_width, 211);
    EXPECT_EQ(form.client_height, 84);
    EXPECT_EQ(form.position, ui::TFormPosition::Default);
    EXPECT_EQ(form.font_name, u"Tahoma");
    const auto& label = form.Control(u"WidthLabel");
    EXPECT_EQ(std::make_pair(label.left, label.top), std::make_pair(16, 16));
    EXPECT_EQ(label.text, u"表示幅(1/100mm)");
    const auto& edit = form.Control(u"WidthEdit");
    EXPECT_EQ(std::make_tuple(edit.left, edit.top, edit.width), std::make_tuple(110, 12, 76));
    EXPECT_EQ(edit.text, u"200");
    EXPECT_TRUE(edit.digits_only);
    EXPECT_TRUE(edit.ime_off);
    const auto& apply = form.Control(u"ApplyButton");
    EXPECT_EQ(std::make_tuple(apply.left, apply.top, apply.width, apply.height),
              std::make_tuple(16, 50, 75, 25));
    EXPECT_EQ(apply.text, u"設定");
    const auto& cancel = form.Control(u"CancelButton");
    EXPECT_EQ(std::make_tuple(cancel.left, cancel.top), std::make_tuple(121, 50));
    EXPECT_EQ(cancel.text, u"キャンセル");
    EXPECT_EQ(form.tab_order.front(), u"WidthEdit");
}

TEST_F(SheetTest, DialogBelongsToTheOwnersWindowOrElseTheBoundHostWindow) {
    int host_window = 0;
    Get<SetWindowHandleFn>("set_window_handle")(&host_window);
    presenter.CloseBox();
    ShowSetting();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].owner_window, &host_window);
}

TEST_F(SheetTest, ConfirmedWidthConvertsAndCancelKeepsIt) {
    presenter.Clear(u"WidthEdit").Press(u"ApplyButton");
    EXPECT_EQ(ShowSetting(), 1);
    EXPECT_EQ(Settings().second, 600);  // emptied: 600, not the initial 200

    presenter.Clear(u"WidthEdit").Type(u"WidthEdit", u"350").Press(u"ApplyButton");
    EXPECT_EQ(ShowSetting(), 1);
    EXPECT_EQ(CalcWidth(), 0);  // still hidden
    SetShow(1);
    EXPECT_EQ(CalcWidth(), 350);

    presenter.Clear(u"WidthEdit").Type(u"WidthEdit", u"5").Press(u"CancelButton");
    EXPECT_EQ(ShowSetting(), 1);
    presenter.Clear(u"WidthEdit").CloseBox();
    EXPECT_EQ(ShowSetting(), 1);
    EXPECT_EQ(CalcWidth(), 350);
}

}  // namespace
}  // namespace lithonote::testing
