// The viewer's settings record and its settings dialog, through the loaded library; the
// dialog is driven by a script session handed over as the owner's presenter.
#include <gtest/gtest.h>

#include "common/version_code.h"
#include "tests/support/fake_menu.h"
#include "tests/viewer/viewer_test_host.h"

namespace lithonote::testing {
namespace {

// The dll_name value that marks a settings record as this add-on's.
constexpr char16_t kViewer[] = u"TEXT_COLUMN_LOG_VIEWER_DLL";

// The host's log columns for the get-column accesser: type, caption, whether reading fails.
struct HostColumn {
    std::int32_t type;
    std::u16string caption;
    // When set, GetColumn answers -1 for this column.
    bool fails = false;
};
// Shared with the fake accessers. ViewerSettings::SetUp clears it before each test.
std::vector<HostColumn> g_columns;
std::int32_t g_column_count_override = 0;  // when non-zero, the count the host answers

// Index -1 asks for the column count. Otherwise the caption length is returned, and the caption is
// copied only if capacity suffices, without a terminator. A caller with too small a buffer thus
// learns the length and can ask again. at() throws on an index past the list.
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
    // A three-character caption is copied with capacity 3. Capacity 2 would copy nothing yet still
    // return 3.
    if (capacity >= length) {
        std::copy(column.caption.begin(), column.caption.end(), buffer);
    }
    return length;
}

class ViewerSettings : public ViewerTest {
  protected:
    // Installs the fake accesser after clearing the host columns, so every dialog in these tests
    // reads g_columns.
    void SetUp() override {
        ViewerTest::SetUp();
        g_columns.clear();
        g_column_count_override = 0;
        Get<exports::SetGetColumnAccesser>()(&GetColumn);
    }
    // Reads a container holding the given records.
    std::int32_t Read(std::vector<std::unique_ptr<TDwBasicJsonObject>> records) {
        TDwJsonObject settings(u"");
        for (auto& record : records) {
            AddJsonChild(settings, std::move(record));
        }
        // Returns GetSetting's result: 1 when a container is given, 0 for null.
        return Get<exports::GetSetting>()(&settings);
    }
    // Builds the current settings and checks the first record. The fallbacks -1 and !show_legend
    // make a missing member fail the check.
    void ExpectSettings(std::int32_t insert_pos, std::int32_t width, bool show_legend) {
        const auto settings = Built();
        const TDwJsonObject* record = JsonObjectAt(*settings, 0);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(JsonGetInteger(*record, u"insert_pos", -1), insert_pos);
        EXPECT_EQ(JsonGetInteger(*record, u"width", -1), width);
        EXPECT_EQ(JsonGetBoolean(*record, u"show_legend", !show_legend), show_legend);
    }
    std::int32_t ShowSetting() { return Get<exports::ShowSetting>()(&owner); }
};

// The built record has an empty key, points back to the container, and holds four members in fixed
// order, each with its kind, text and parent.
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

// Each BuildSetting call appends a new record rather than replacing one. A null container returns
// 0 from both exports.
TEST_F(ViewerSettings, BuildTwiceAddsTwoRecords) {
    TDwJsonObject settings(u"");
    EXPECT_EQ(Get<exports::BuildSetting>()(&settings), 1);
    EXPECT_EQ(Get<exports::BuildSetting>()(&settings), 1);
    EXPECT_EQ(JsonChildCount(settings), 2);
    EXPECT_EQ(Get<exports::BuildSetting>()(nullptr), 0);
    EXPECT_EQ(Get<exports::GetSetting>()(nullptr), 0);
}

// Settings persist across reads. The first read finds no record of this add-on and keeps the
// defaults. The second ignores the lower-case name, reads width 450 from the first matching record
// and ignores the later one. The third converts the texts "24" and "False".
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

// A container and a non-numeric text keep the previous values, while the boolean member beside
// them is still read.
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

// The default insertion type 19 matches no host column, so the list shows the type-20 caption with
// nothing selected. Cancel closes the dialog.
TEST_F(ViewerSettings, DialogLooksAsDesigned) {
    g_columns = {{20, u"土質名"}};
    session.Click(u"CancelButton");
    ShowSetting();
    ASSERT_EQ(session.shown.size(), 1u);
    EXPECT_EQ(session.shown[0].name, u"ViewSettingDialog");
    EXPECT_EQ(
        session.shown[0].layout,
        "form ViewSettingDialog \"追加テキストデータ 描画設定\" 398x160 dialog owner-centred "
        "Tahoma 8\n"
        "label InsertPosSelectLabel 8,16 \"挿入箇所左の項目\" for InsertPosSelectCombo\n"
        "list InsertPosSelectCombo 108,11 282x21 tab 0 ime-off focused [\"土質名\"] selected -1\n"
        "label WidthLabel 8,48 \"標準幅(1/100mm)\" for WidthEdit\n"
        "edit WidthEdit 108,45 97x21 tab 1 ime-off digits \"600\"\n"
        "check ShowLegendCheck 9,81 97x17 tab 4 \"凡例を表示する\" checked\n"
        "button ApplyButton 80,112 75x25 tab 2 \"設定\" ok\n"
        "button CancelButton 232,112 75x25 tab 3 \"キャンセル\" cancel\n");
}

// From the focused list at tab 0, four Tabs pass width, apply and cancel to the check box at tab
// 4, and Space clears it. Two Shift+Tabs return to apply, and Space confirms. Nothing is selected,
// so insert_pos becomes 10000.
TEST_F(ViewerSettings, TabFollowsTheDesignedOrder) {
    g_columns = {{20, u"土質名"}};
    session.Key(u"Tab").Key(u"Tab").Key(u"Tab").Key(u"Tab").Key(u"Space");  // to the check box
    session.Key(u"Shift+Tab").Key(u"Shift+Tab").Key(u"Space");  // back to the apply button
    EXPECT_EQ(ShowSetting(), 1);
    ExpectSettings(10000, 600, false);
    EXPECT_FALSE(session.Stopped()) << session.Failure();
}

// Of these types only 6, 24, 27 and 47 are listed, in host order. The column that fails to read is
// left out, and Cancel returns 0.
TEST_F(ViewerSettings, OffersOnlyTheInsertableColumnTypesInHostOrder) {
    g_columns = {{5, u"標尺"},      {6, u"標高"}, {24, u"記事"},
                 {25, u"孔内水位"}, {27, u"N値"}, {30, u"試料"},
                 {47, u"柱状図"},   {-3, u"負"},  {19, u"読めない", true}};
    session.Click(u"CancelButton");
    EXPECT_EQ(ShowSetting(), 0);
    // No column of type 19: nothing selected.
    EXPECT_EQ(ShownLine(0, "InsertPosSelectCombo"),
              "list InsertPosSelectCombo 108,11 282x21 tab 0 ime-off focused "
              "[\"標高\", \"記事\", \"N値\", \"柱状図\"] selected -1");
}

// Every column here is listed. Of the two type-19 columns the later one, index 2, is selected.
// Choosing the long caption stores its type, 21. The digits-only edit turns "8a5" into 85, and the
// click clears the legend check.
TEST_F(ViewerSettings, SelectsTheLastColumnOfTheInsertionTypeAndConfirms) {
    const std::u16string long_caption(600, u'長');
    g_columns = {{19, u"土質1"}, {8, u"深度"}, {19, u"土質2"}, {20, u""}, {21, long_caption}};
    session.Choose(u"InsertPosSelectCombo", long_caption)
        .Click(u"WidthEdit")
        .Key(u"Ctrl+A")
        .Type(u"8a5")
        .Click(u"ShowLegendCheck")
        .Click(u"ApplyButton");
    EXPECT_EQ(ShowSetting(), 1);
    const std::string line = ShownLine(0, "InsertPosSelectCombo");
    // Five items, read in two calls where the caption is long; the last "土質" column chosen.
    const std::string items = "[\"土質1\", \"深度\", \"土質2\", \"\", \"" +
                              platform::ToUtf8(long_caption) + "\"] selected 2";
    EXPECT_NE(line.find(items), std::string::npos) << line;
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

// Records the pointers, capacity, incoming type and buffer contents before delegating, so nothing
// written by GetColumn is seen.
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

// The count is asked first with null pointers and capacity 0. Column 0 is read at 512 and again at
// exactly its length 3. The empty caption and the failing column are each read once at 512. Both
// type inputs checked are -1, and the type-19 column at index 0 is selected.
TEST_F(ViewerSettings, ReadsEachHostColumnInTwoCallsWithZeroedBuffers) {
    g_columns = {{19, u"柱状図"}, {20, u""}, {21, u"記事", true}};
    g_reads.clear();
    Get<exports::SetGetColumnAccesser>()(&RecordingGetColumn);
    session.Close();
    EXPECT_EQ(ShowSetting(), 0);
    EXPECT_NE(ShownLine(0, "InsertPosSelectCombo").find("[\"柱状図\", \"\"] selected 0"),
              std::string::npos);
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

// One typed width text and the width expected after applying.
struct WidthCase {
    const char* name;
    std::u16string typed;
    std::int32_t width;
};

class ViewerWidth : public ViewerSettings, public ::testing::WithParamInterface<WidthCase> {};

// The combo has focus at tab 0, so one Tab reaches the width box.
TEST_P(ViewerWidth, ConfirmedWidthTextConverts) {
    g_columns = {{19, u"土質名"}};
    // Tab into the width box selects its text; typing replaces it.
    session.Key(u"Tab").Type(GetParam().typed).Click(u"ApplyButton");
    EXPECT_EQ(ShowSetting(), 1);
    ExpectSettings(19, GetParam().width, true);
}

// Full-width digits and letters are filtered out. An emptied box or a number too large to convert
// keeps the previous 600, while "0" is stored as 0.
INSTANTIATE_TEST_SUITE_P(Texts, ViewerWidth,
                         ::testing::Values(WidthCase{"Digits", u"1250", 1250},
                                           WidthCase{"Emptied", u"", 600},
                                           WidthCase{"FullWidthDigitsFiltered", u"１２", 600},
                                           WidthCase{"LettersFiltered", u"x", 600},
                                           WidthCase{"Zero", u"0", 0},
                                           WidthCase{"TooLarge", u"99999999999", 600}),
                         [](const auto& param_info) { return param_info.param.name; });

// No column of type 19 exists, so applying stores 10000, and the column record takes that
// insertion position too.
TEST_F(ViewerSettings, NothingSelectedGivesNoInsertionPosition) {
    g_columns = {{6, u"標高"}};
    session.Click(u"ApplyButton");
    EXPECT_EQ(ShowSetting(), 1);
    ExpectSettings(10000, 600, true);
    EXPECT_EQ(Column().InsertPosition, 10000);
}

// Cancel through OnMenu and the close box after a selection both return 0 and keep the settings.
// Applying through OnMenu returns 2.
TEST_F(ViewerSettings, CancelAndCloseBoxChangeNothing) {
    g_columns = {{6, u"標高"}};
    FakeMenuItem item(u"msaTextColumnData", &owner);
    item.tag = kLogViewerCode;
    session.Choose(u"InsertPosSelectCombo", u"標高")
        .Click(u"WidthEdit")
        .Type(u"5")
        .Click(u"CancelButton");
    EXPECT_EQ(Get<exports::OnMenu>()(&item), 0);
    session.Choose(u"InsertPosSelectCombo", u"標高").Key(u"Down").Close();
    EXPECT_EQ(ShowSetting(), 0);
    EXPECT_EQ(session.shown.size(), 2u);
    ExpectSettings(19, 600, true);
    session.Click(u"ApplyButton");
    EXPECT_EQ(Get<exports::OnMenu>()(&item), 2);
}

// A count of 0 or -1, and a null accesser reached through OnMenu, each show the same error message
// without any dialog, leaving three messages and the settings unchanged.
TEST_F(ViewerSettings, NoHostColumnsShowsTheFailureMessage) {
    const std::u16string message =
        u"設定画面を初期化できません。柱状図表示・印刷プログラムと通信に失敗しました";
    for (const std::int32_t count : {0, -1}) {
        g_column_count_override = count;
        EXPECT_EQ(ShowSetting(), 0);
    }
    Get<exports::SetGetColumnAccesser>()(nullptr);
    FakeMenuItem item(u"msaTextColumnData", &owner);
    item.tag = kLogViewerCode;
    EXPECT_EQ(Get<exports::OnMenu>()(&item), 0);
    EXPECT_TRUE(session.shown.empty());
    ASSERT_EQ(session.messages.size(), 3u);
    for (const auto& shown : session.messages) {
        EXPECT_EQ(shown.Text, message);
        EXPECT_EQ(shown.Kind, platform::MessageBoxKind::Error);
    }
    ExpectSettings(19, 600, true);
}

}  // namespace
}  // namespace lithonote::testing
