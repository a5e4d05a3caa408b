// The viewer's settings record and its settings dialog, through the loaded library; the
// dialog is driven by a scripted presenter handed over as the owner's.
#include <gtest/gtest.h>

#include "tests/support/fake_menu.h"
#include "tests/viewer/viewer_test_host.h"

namespace lithonote::testing {
namespace {

constexpr char16_t kViewer[] = u"TEXT_COLUMN_LOG_VIEWER_DLL";

// The host's log columns for the get-column accesser: type, caption, whether reading fails.
struct HostColumn {
    std::int32_t type;
    std::u16string caption;
    bool fails = false;
};
std::vector<HostColumn> g_columns;
std::int32_t g_column_count_override = 0;  // when non-zero, the count the host answers

std::int32_t LN_CDECL GetColumn(std::int32_t index, std::int32_t* type, char16_t* buffer,
                                std::int32_t capacity) {
    if (index == -1) {
        return g_column_count_override != 0 ? g_column_count_override
                                            : static_cast<std::int32_t>(g_columns.size());
    }
    const auto& column = g_columns.at(static_cast<std::size_t>(index));
    if (column.fails) {
        return -1;
    }
    *type = column.type;
    const auto length = static_cast<std::int32_t>(column.caption.size());
    if (capacity >= length) {
        std::copy(column.caption.begin(), column.caption.end(), buffer);
    }
    return length;
}

class ViewerSettings : public ViewerTest {
  protected:
    void SetUp() override {
        ViewerTest::SetUp();
        g_columns.clear();
        g_column_count_override = 0;
        Get<SetGetColumnAccesserFn>("set_get_column_accesser")(&GetColumn);
    }
    // Reads a container holding the given records.
    std::int32_t Read(std::vector<std::unique_ptr<TDwBasicJsonObject>> records) {
        TDwJsonObject settings(u"");
        for (auto& record : records) {
            AddJsonChild(settings, std::move(record));
        }
        return Get<GetSettingFn>("get_setting")(&settings);
    }
    void ExpectSettings(std::int32_t insert_pos, std::int32_t width, bool show_legend) {
        const auto settings = Built();
        const TDwJsonObject* record = JsonObjectAt(*settings, 0);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(JsonGetInteger(*record, u"insert_pos", -1), insert_pos);
        EXPECT_EQ(JsonGetInteger(*record, u"width", -1), width);
        EXPECT_EQ(JsonGetBoolean(*record, u"show_legend", !show_legend), show_legend);
    }
    std::int32_t ShowSetting() { return Get<ShowSettingFn>("show_setting")(&owner); }
};

TEST_F(ViewerSettings, RecordHasItsMembersInOrderWithTheirKinds) {
    const auto settings = Built();
    const TDwJsonObject* record = JsonObjectAt(*settings, 0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Key, u"");
    EXPECT_EQ(record->Parent, settings.get());
    struct Member {
        const char16_t* key;
        std::int32_t kind;
        std::u16string text;
    };
    const Member expected[] = {{u"dll_name", 8, kViewer},
                               {u"insert_pos", 9, u"19"},
                               {u"width", 9, u"600"},
                               {u"show_legend", 11, u"true"}};
    ASSERT_EQ(JsonChildCount(*record), 4);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(record->Children[i]->Key, expected[i].key);
        EXPECT_EQ(record->Children[i]->Kind, expected[i].kind);
        EXPECT_EQ(record->Children[i]->AsString(), expected[i].text);
        EXPECT_EQ(record->Children[i]->Parent, record);
    }
}

TEST_F(ViewerSettings, BuildTwiceAddsTwoRecords) {
    TDwJsonObject settings(u"");
    EXPECT_EQ(Get<BuildSettingFn>("build_setting")(&settings), 1);
    EXPECT_EQ(Get<BuildSettingFn>("build_setting")(&settings), 1);
    EXPECT_EQ(JsonChildCount(settings), 2);
    EXPECT_EQ(Get<BuildSettingFn>("build_setting")(nullptr), 0);
    EXPECT_EQ(Get<GetSettingFn>("get_setting")(nullptr), 0);
}

TEST_F(ViewerSettings, ReadFindsTheFirstRecordOfTheAddonAndKeepsMissingMembers) {
    EXPECT_EQ(Read(Members(Record(u"TEXT_COLUMN_PAVO_DLL", Members(MakeJsonInteger(u"width", 1))),
                           MakeJsonString(u"dll_name", kViewer))),
              1);
    ExpectSettings(19, 600, true);

    EXPECT_EQ(
        Read(Members(MakeJsonInteger(u"x", 0),
                     Record(u"text_column_log_viewer_dll", Members(MakeJsonInteger(u"width", 2))),
                     Record(kViewer, Members(MakeJsonInteger(u"width", 450))),
                     Record(kViewer, Members(MakeJsonInteger(u"insert_pos", 7),
                                             MakeJsonInteger(u"width", 3))))),
        1);
    ExpectSettings(19, 450, true);

    EXPECT_EQ(Read(Members(Record(kViewer, Members(MakeJsonString(u"insert_pos", u"24"),
                                                   MakeJsonString(u"show_legend", u"False"))))),
              1);
    ExpectSettings(24, 450, false);
}

TEST_F(ViewerSettings, MembersOfTheWrongKindKeepTheirValueAndTheRestIsRead) {
    EXPECT_EQ(Read(Members(Record(kViewer, Members(std::make_unique<TDwJsonObject>(u"insert_pos"),
                                                   MakeJsonString(u"width", u"wide"),
                                                   MakeJsonBoolean(u"show_legend", false))))),
              1);
    ExpectSettings(19, 600, false);
    // A record whose "dll_name" is a container is passed over, not thrown at the host.
    auto odd = std::make_unique<TDwJsonObject>(u"");
    AddJsonChild(*odd, std::make_unique<TDwJsonObject>(u"dll_name"));
    EXPECT_EQ(
        Read(Members(std::move(odd), Record(kViewer, Members(MakeJsonString(u"width", u""),
                                                             MakeJsonInteger(u"insert_pos", 47))))),
        1);
    ExpectSettings(47, 600, false);  // an empty text is no integer either
}

TEST_F(ViewerSettings, DialogLooksAsDesigned) {
    g_columns = {{20, u"土質名"}};
    presenter.Press(u"CancelButton");
    ShowSetting();
    ASSERT_EQ(presenter.shown.size(), 1u);
    const auto& form = presenter.shown[0];
    EXPECT_EQ(form.caption, u"追加テキストデータ 描画設定");
    EXPECT_EQ(form.client_width, 398);
    EXPECT_EQ(form.client_height, 160);
    EXPECT_EQ(form.position, ui::TFormPosition::OwnerFormCenter);
    EXPECT_TRUE(form.dialog_border);
    EXPECT_EQ(form.font_name, u"Tahoma");
    EXPECT_EQ(form.font_size, 8);
    struct Expected {
        const char16_t* name;
        std::int32_t left, top, width;
        std::u16string text;
    };
    for (const auto& e : {Expected{u"InsertPosSelectLabel", 8, 16, 0, u"挿入箇所左の項目"},
                          Expected{u"InsertPosSelectCombo", 108, 11, 282, u""},
                          Expected{u"WidthLabel", 8, 48, 0, u"標準幅(1/100mm)"},
                          Expected{u"WidthEdit", 108, 45, 97, u"600"},
                          Expected{u"ShowLegendCheck", 9, 81, 97, u"凡例を表示する"},
                          Expected{u"ApplyButton", 80, 112, 75, u"設定"},
                          Expected{u"CancelButton", 232, 112, 75, u"キャンセル"}}) {
        SCOPED_TRACE(platform::ToUtf8(e.name));
        const auto& control = form.Control(e.name);
        EXPECT_EQ(control.left, e.left);
        EXPECT_EQ(control.top, e.top);
        if (e.width != 0) {
            EXPECT_EQ(control.width, e.width);
        }
        EXPECT_EQ(control.text, e.text);
    }
    EXPECT_EQ(form.Control(u"ApplyButton").height, 25);
    EXPECT_EQ(form.Control(u"ApplyButton").modal_result, ui::TModalResult::Ok);
    EXPECT_EQ(form.Control(u"CancelButton").modal_result, ui::TModalResult::Cancel);
    EXPECT_TRUE(form.Control(u"WidthEdit").digits_only);
    EXPECT_TRUE(form.Control(u"WidthEdit").ime_off);
    EXPECT_TRUE(form.Control(u"InsertPosSelectCombo").ime_off);
    EXPECT_TRUE(form.Control(u"ShowLegendCheck").checked);
    EXPECT_EQ(form.Control(u"WidthEdit").label, u"標準幅(1/100mm)");
    EXPECT_EQ(form.tab_order,
              (std::vector<std::u16string>{u"InsertPosSelectCombo", u"WidthEdit", u"ApplyButton",
                                           u"CancelButton", u"ShowLegendCheck"}));
}

TEST_F(ViewerSettings, OffersOnlyTheInsertableColumnTypesInHostOrder) {
    g_columns = {{5, u"標尺"},      {6, u"標高"}, {24, u"記事"},
                 {25, u"孔内水位"}, {27, u"N値"}, {30, u"試料"},
                 {47, u"柱状図"},   {-3, u"負"},  {19, u"読めない", true}};
    presenter.Press(u"CancelButton");
    EXPECT_EQ(ShowSetting(), 0);
    ASSERT_EQ(presenter.shown.size(), 1u);
    const auto& combo = presenter.shown[0].Control(u"InsertPosSelectCombo");
    EXPECT_EQ(combo.items, (std::vector<std::u16string>{u"標高", u"記事", u"N値", u"柱状図"}));
    EXPECT_EQ(combo.item_index, -1);  // no column of type 19
}

TEST_F(ViewerSettings, SelectsTheLastColumnOfTheInsertionTypeAndConfirms) {
    g_columns = {
        {19, u"土質1"}, {8, u"深度"}, {19, u"土質2"}, {20, u""}, {21, std::u16string(600, u'長')}};
    presenter.Select(u"InsertPosSelectCombo", 4)
        .Clear(u"WidthEdit")
        .Type(u"WidthEdit", u"8a5")
        .Check(u"ShowLegendCheck", false)
        .Press(u"ApplyButton");
    EXPECT_EQ(ShowSetting(), 1);
    const auto& combo = presenter.shown.at(0).Control(u"InsertPosSelectCombo");
    EXPECT_EQ(combo.item_index, 2);
    ASSERT_EQ(combo.items.size(), 5u);
    EXPECT_EQ(combo.items[3], u"");
    EXPECT_EQ(combo.items[4], std::u16string(600, u'長'));  // read in two calls
    ExpectSettings(21, 85, false);
}

// What the add-on handed the get-column accesser on each call.
struct ColumnRead {
    std::int32_t index;
    bool has_type, has_buffer;
    std::int32_t type_before;  // the add-on's integer as it came in
    std::int32_t capacity;
    bool zeroed;  // the whole buffer was zero
};
std::vector<ColumnRead> g_reads;

std::int32_t LN_CDECL RecordingGetColumn(std::int32_t index, std::int32_t* type, char16_t* buffer,
                                         std::int32_t capacity) {
    ColumnRead read{
        index, type != nullptr, buffer != nullptr, type != nullptr ? *type : 0, capacity, true};
    for (std::int32_t i = 0; buffer != nullptr && i < capacity; ++i) {
        read.zeroed = read.zeroed && buffer[i] == u'\0';
    }
    g_reads.push_back(read);
    return GetColumn(index, type, buffer, capacity);
}

TEST_F(ViewerSettings, ReadsEachHostColumnInTwoCallsWithZeroedBuffers) {
    g_columns = {{19, u"柱状図"}, {20, u""}, {21, u"記事", true}};
    g_reads.clear();
    Get<SetGetColumnAccesserFn>("set_get_column_accesser")(&RecordingGetColumn);
    presenter.CloseBox();
    EXPECT_EQ(ShowSetting(), 0);
    const auto& combo = presenter.shown.at(0).Control(u"InsertPosSelectCombo");
    EXPECT_EQ(combo.items, (std::vector<std::u16string>{u"柱状図", u""}));
    ASSERT_EQ(g_reads.size(), 5u);
    EXPECT_EQ(g_reads[0].index, -1);
    EXPECT_FALSE(g_reads[0].has_type);
    EXPECT_FALSE(g_reads[0].has_buffer);
    EXPECT_EQ(g_reads[0].capacity, 0);
    struct Expected {
        std::int32_t index, capacity;
    };
    const Expected expected[] = {{0, 512}, {0, 3}, {1, 512}, {2, 512}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto& read = g_reads[i + 1];
        EXPECT_EQ(read.index, expected[i].index);
        EXPECT_EQ(read.capacity, expected[i].capacity);
        EXPECT_TRUE(read.has_type && read.has_buffer && read.zeroed);
    }
    EXPECT_EQ(g_reads[1].type_before, -1);
    EXPECT_EQ(g_reads[3].type_before, -1);
}

struct WidthCase {
    const char* name;
    std::u16string typed;
    std::int32_t width;
};

class ViewerWidth : public ViewerSettings, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(ViewerWidth, ConfirmedWidthTextConverts) {
    g_columns = {{19, u"土質名"}};
    presenter.Clear(u"WidthEdit").Type(u"WidthEdit", GetParam().typed).Press(u"ApplyButton");
    EXPECT_EQ(ShowSetting(), 1);
    ExpectSettings(19, GetParam().width, true);
}

INSTANTIATE_TEST_SUITE_P(Texts, ViewerWidth,
                         ::testing::Values(WidthCase{"Digits", u"1250", 1250},
                                           WidthCase{"Emptied", u"", 600},
                                           WidthCase{"LettersFiltered", u"x", 600},
                                           WidthCase{"Zero", u"0", 0},
                                           WidthCase{"TooLarge", u"99999999999", 600}),
                         [](const auto& param_info) { return param_info.param.name; });

TEST_F(ViewerSettings, NothingSelectedGivesNoInsertionPosition) {
    g_columns = {{6, u"標高"}};
    presenter.Press(u"ApplyButton");
    EXPECT_EQ(ShowSetting(), 1);
    ExpectSettings(10000, 600, true);
    EXPECT_EQ(Column().InsertPosition, 10000);
}

TEST_F(ViewerSettings, CancelAndCloseBoxChangeNothing) {
    g_columns = {{6, u"標高"}};
    FakeMenuItem item(u"msaTextColumnData", &owner);
    item.tag = 0x2001300;
    presenter.Select(u"InsertPosSelectCombo", 0).Type(u"WidthEdit", u"5").Press(u"CancelButton");
    EXPECT_EQ(Get<OnMenuFn>("on_menu")(&item), 0);
    presenter.Select(u"InsertPosSelectCombo", 0).CloseBox();
    EXPECT_EQ(ShowSetting(), 0);
    EXPECT_EQ(presenter.shown.size(), 2u);
    ExpectSettings(19, 600, true);
    presenter.Press(u"ApplyButton");
    EXPECT_EQ(Get<OnMenuFn>("on_menu")(&item), 2);
}

TEST_F(ViewerSettings, NoHostColumnsShowsTheFailureMessage) {
    const std::u16string message =
        u"設定画面を初期化できません。柱状図表示・印刷プログラムと通信に失敗しました";
    for (const std::int32_t count : {0, -1}) {
        g_column_count_override = count;
        EXPECT_EQ(ShowSetting(), 0);
    }
    Get<SetGetColumnAccesserFn>("set_get_column_accesser")(nullptr);
    FakeMenuItem item(u"msaTextColumnData", &owner);
    item.tag = 0x2001300;
    EXPECT_EQ(Get<OnMenuFn>("on_menu")(&item), 0);
    EXPECT_TRUE(presenter.shown.empty());
    ASSERT_EQ(presenter.messages.size(), 3u);
    for (const auto& shown : presenter.messages) {
        EXPECT_EQ(shown.text, message);
    }
    ExpectSettings(19, 600, true);
}

}  // namespace
}  // namespace lithonote::testing
