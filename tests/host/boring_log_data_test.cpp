// The host's own data of a boring file in the exchange format's three versions, each as the
// real files write it.
#include "host/log/boring_log_data.h"

#include <gtest/gtest.h>

#include "platform/utf8.h"
#include "util/xml/xml_text.h"

namespace lithonote::host {
namespace {

// One version's document and what the reader must give for it. The penetration is in centimetres
// whatever unit the file writes: the 4.00 document writes 120, and 12 is expected.
struct VersionCase {
    const char* name;
    std::u16string xml;
    std::u16string layer_name;
    LogPattern group;
    std::int32_t penetration;  // cm
};

// One layer, one note, one test that stopped short and one groundwater level, in each version's
// element names and units.
const VersionCase kVersions[] = {
    {"2.10",
     u"<ボーリング情報 DTD_version=\"2.10\"><標題情報><調査基本情報><ボーリング名>ISK012"
     u"</ボーリング名></調査基本情報></標題情報><コア情報>"
     u"<土質岩種区分><土質岩種区分_下端深度>3.2</土質岩種区分_下端深度>"
     u"<土質岩種区分_土質岩種区分1>埋土</土質岩種区分_土質岩種区分1>"
     u"<土質岩種区分_土質岩種記号1>FI</土質岩種区分_土質岩種記号1>"
     u"<土質岩種区分_分類コード1>09500</土質岩種区分_分類コード1></土質岩種区分>"
     u"<観察記事><観察記事_上端深度>0</観察記事_上端深度><観察記事_下端深度>3.2"
     u"</観察記事_下端深度><観察記事_記事>上部草根混じる\\n礫混入</観察記事_記事></観察記事>"
     u"<標準貫入試験><標準貫入試験_開始深度>2</標準貫入試験_開始深度>"
     u"<標準貫入試験_合計打撃回数>50</標準貫入試験_合計打撃回数>"
     u"<標準貫入試験_合計貫入量>12</標準貫入試験_合計貫入量></標準貫入試験>"
     u"</コア情報></ボーリング情報>",
     u"埋土", LogPattern::Fill, 12},
    {"3.00",
     u"<ボーリング情報 DTD_version=\"3.00\"><標題情報><調査基本情報><ボーリング名>高BV-1"
     u"</ボーリング名></調査基本情報></標題情報><コア情報>"
     u"<岩石土区分><岩石土区分_下端深度>3.20</岩石土区分_下端深度>"
     u"<岩石土区分_岩石土名>砂質シルト</岩石土区分_岩石土名>"
     u"<岩石土区分_岩石土記号>MS</岩石土区分_岩石土記号><岩石土区分_岩石群>"
     u"<岩石土区分_岩石群コード>1</岩石土区分_岩石群コード><岩石土区分_岩石土コード>"
     u"<岩石土区分_岩相></岩石土区分_岩相><岩石土区分_岩石>532110020</岩石土区分_岩石>"
     u"</岩石土区分_岩石土コード></岩石土区分_岩石群></岩石土区分>"
     u"<観察記事><観察記事_上端深度>0.00</観察記事_上端深度><観察記事_下端深度>3.20"
     u"</観察記事_下端深度><観察記事_記事>上部草根混じる\\n礫混入</観察記事_記事></観察記事>"
     u"<標準貫入試験><標準貫入試験_開始深度>2.00</標準貫入試験_開始深度>"
     u"<標準貫入試験_合計打撃回数>50</標準貫入試験_合計打撃回数>"
     u"<標準貫入試験_合計貫入量>12</標準貫入試験_合計貫入量></標準貫入試験>"
     u"<孔内水位><孔内水位_測定年月日>2020-10-08</孔内水位_測定年月日>"
     u"<孔内水位_孔内水位>1.60</孔内水位_孔内水位></孔内水位>"
     u"</コア情報></ボーリング情報>",
     u"砂質シルト", LogPattern::Silt, 12},
    {"4.00",
     u"<ボーリング情報 DTD_version=\"4.00\"><標題情報><調査基本情報><ボーリング名>南Br-5"
     u"</ボーリング名></調査基本情報></標題情報><コア情報>"
     u"<工学的地質区分名現場土質名><工学的地質区分名現場土質名_下端深度>3.20"
     u"</"
     u"工学的地質区分名現場土質名_下端深度><工学的地質区分名現場土質名_工学的地質区分名現場土質名>"
     u"盛土(砂礫)</工学的地質区分名現場土質名_工学的地質区分名現場土質名>"
     u"<工学的地質区分名現場土質名_岩石群><工学的地質区分名現場土質名_岩石土コード>"
     u"<工学的地質区分名現場土質名_岩石>999999999</工学的地質区分名現場土質名_岩石>"
     u"</工学的地質区分名現場土質名_岩石土コード></工学的地質区分名現場土質名_岩石群>"
     u"</工学的地質区分名現場土質名>"
     u"<観察記事><観察記事_上端深度>0.00</観察記事_上端深度><観察記事_下端深度>3.20"
     u"</観察記事_下端深度><観察記事_記事>上部草根混じる\\n礫混入</観察記事_記事></観察記事>"
     u"<標準貫入試験><標準貫入試験_開始深度>2.00</標準貫入試験_開始深度>"
     u"<標準貫入試験_合計打撃回数>50</標準貫入試験_合計打撃回数>"
     u"<標準貫入試験_合計貫入量>120</標準貫入試験_合計貫入量></標準貫入試験>"
     u"<孔内水位><孔内水位_孔内水位>-99.99</孔内水位_孔内水位></孔内水位>"
     u"</コア情報></ボーリング情報>",
     u"盛土(砂礫)", LogPattern::Fill, 12},
};

// Every version is held to the same depths, note and test. Depths come back as integers of metres
// times 10^5, so 3.2 and 3.20 both read as 320000, and 2 and 2.00 both read as 200000.
TEST(BoringLogData, ReadsEachVersionsLayersNotesTestsAndLevels) {
    for (const auto& version : kVersions) {
        // The three versions share each expectation, so the trace is the only thing that tells
        // which document failed.
        SCOPED_TRACE(version.name);
        TDwXmlDocument document;
        // This is an ASSERT so that a failed parse stops before Children.front() is dereferenced
        // on an empty root.
        ASSERT_TRUE(Parse(document, version.xml, 1));
        // The reader is handed the first child of the document's root, the top element with its
        // DTD_version attribute.
        const auto data = ReadBoringLogData(*document.Root.Children.front());
        ASSERT_EQ(data.layers.size(), 1u);
        EXPECT_EQ(data.layers[0].bottom, 320000);
        EXPECT_EQ(data.layers[0].name, version.layer_name);
        EXPECT_EQ(data.layers[0].group, version.group);
        ASSERT_EQ(data.notes.size(), 1u);
        EXPECT_EQ(data.notes[0].top, 0);
        EXPECT_EQ(data.notes[0].bottom, 320000);
        // The file text holds a backslash and an n, written \\n in the literal. The reader turns
        // that pair into a real line break.
        EXPECT_EQ(data.notes[0].text, u"上部草根混じる\n礫混入");
        ASSERT_EQ(data.tests.size(), 1u);
        EXPECT_EQ(data.tests[0].depth, 200000);
        // 2.10 and 3.00 write 12 (cm) and 4.00 writes 120 (mm). All three must come back as 12.
        EXPECT_EQ(data.tests[0].penetration, version.penetration);
        // 12 cm is short of the full 30, so the label shows blows over penetration rather than the
        // blows alone.
        EXPECT_EQ(NLabel(data.tests[0]), u"50/12");
        // Fifty blows over 12 cm would scale to 125 for 30 cm. The plotted N stops at 50, as the
        // NAsLogsPrintAndPlotIt cases show.
        EXPECT_EQ(PlottedN(data.tests[0]), 50);
        EXPECT_FALSE(data.title.boring_name.empty());
        EXPECT_TRUE(data.HasLog());
    }
}

// The 3.00 document measures 1.60 m on a day. The 4.00 document writes -99.99, the blank fill, and
// no day.
TEST(BoringLogData, KeepsAMeasuredLevelAndLeavesOutTheFilesNotMeasured) {
    TDwXmlDocument document;
    ASSERT_TRUE(Parse(document, kVersions[1].xml, 1));
    const auto data = ReadBoringLogData(*document.Root.Children.front());
    ASSERT_EQ(data.water.size(), 1u);
    // 1.60 m times 10^5 gives 160000.
    EXPECT_EQ(data.water[0].depth, 160000);
    EXPECT_EQ(data.water[0].date, u"2020-10-08");
    TDwXmlDocument unmeasured;
    ASSERT_TRUE(Parse(unmeasured, kVersions[2].xml, 1));
    // The -99.99 level must leave no entry at all, not one with a zero or negative depth.
    EXPECT_TRUE(ReadBoringLogData(*unmeasured.Root.Children.front()).water.empty());
}

// DtdVersion takes the top element's attribute text and returns the value of the attribute named
// exactly DTD_version. Spacing and line breaks around = are allowed, and so are either quote.
// Longer names that contain it do not count, and neither does text inside another attribute's
// quoted value. An unquoted, unclosed or empty value gives an empty version.
TEST(BoringLogData, TheVersionIsTheDtdVersionAttributesValue) {
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        // As the real files write it, each version.
        {u"DTD_version=\"2.10\"", u"2.10"},
        {u"DTD_version=\"3.00\"", u"3.00"},
        {u"DTD_version=\"4.00\"", u"4.00"},
        // Other quotes and blanks XML allows.
        {u"DTD_version='4.00'", u"4.00"},
        {u"DTD_version = \"4.00\"", u"4.00"},
        {u"\r\n\tDTD_version=\r\n'3.00'\n", u"3.00"},
        // 4.00 elsewhere than in the version.
        {u"remark=\"4.00\" DTD_version=\"3.00\"", u"3.00"},
        {u"old_DTD_version=\"4.00\" DTD_version=\"2.10\"", u"2.10"},
        {u"DTD_version_4.00=\"x\" DTD_version=\"3.00\"", u"3.00"},
        {u"remark='DTD_version=\"4.00\"' DTD_version=\"3.00\"", u"3.00"},
        {u"DTD_version=\"3.00\" remark=\"4.00\"", u"3.00"},
        // No version.
        {u"", u""},
        {u"version=\"4.00\"", u""},
        {u"remark=\"DTD_version=4.00\"", u""},
        {u"DTD_version", u""},
        {u"DTD_version=4.00", u""},
        {u"DTD_version=\"4.00", u""},
        {u"DTD_version=\"\"", u""},
    };
    for (const auto& [attributes, version] : cases) {
        // The attribute text is turned into UTF-8 so that a failure message shows which case
        // failed.
        EXPECT_EQ(DtdVersion(attributes), version) << platform::ToUtf8(std::u16string(attributes));
    }
}

// Each document writes 120 for the total penetration. Only a DTD_version of exactly 4.00 turns
// that into 12 cm. A 4.00 in another attribute, or no version at all, leaves it as 120 cm.
TEST(BoringLogData, OnlyVersion400GivesPenetrationsInMillimetres) {
    // Each attribute text starts with a blank because it is joined straight onto the element name.
    const std::pair<std::u16string, std::int32_t> cases[] = {
        {u" DTD_version='4.00'", 12},
        {u" DTD_version=\"3.00\" remark=\"4.00\"", 120},
        {u" remark=\"4.00\" DTD_version=\"2.10\"", 120},
        {u"", 120},
    };
    for (const auto& [attributes, penetration] : cases) {
        SCOPED_TRACE(platform::ToUtf8(attributes));
        TDwXmlDocument document;
        ASSERT_TRUE(Parse(document,
                          u"<ボーリング情報" + attributes +
                              u"><コア情報><標準貫入試験>"
                              u"<標準貫入試験_開始深度>2.00</標準貫入試験_開始深度>"
                              u"<標準貫入試験_合計打撃回数>50</標準貫入試験_合計打撃回数>"
                              u"<標準貫入試験_合計貫入量>120</標準貫入試験_合計貫入量>"
                              u"</標準貫入試験></コア情報></ボーリング情報>",
                          1));
        const auto data = ReadBoringLogData(*document.Root.Children.front());
        ASSERT_EQ(data.tests.size(), 1u);
        EXPECT_EQ(data.tests[0].penetration, penetration);
    }
}

// A boring of one layer with one groundwater level of that text, measured on that day.
BoringLogData WithLevel(const std::u16string& level, const std::u16string& day) {
    // The document is local, so the function returns only the data read from it.
    TDwXmlDocument document;
    // The one layer is 20.00 m deep, so Deepest() has a value that does not depend on the water
    // level. The level and day are spliced in as they are, even when empty.
    const std::u16string xml =
        u"<ボーリング情報 DTD_version=\"3.00\"><標題情報/><コア情報>"
        u"<岩石土区分><岩石土区分_下端深度>20.00</岩石土区分_下端深度>"
        u"<岩石土区分_岩石土名>砂</岩石土区分_岩石土名></岩石土区分>"
        u"<孔内水位><孔内水位_測定年月日>" +
        day + u"</孔内水位_測定年月日><孔内水位_孔内水位>" + level +
        u"</孔内水位_孔内水位></孔内水位></コア情報></ボーリング情報>";
    // This is EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in
    // functions that return void.
    EXPECT_TRUE(Parse(document, xml, 1));
    return ReadBoringLogData(*document.Root.Children.front());
}

// Each level in the first list is a blank written as nines. The kept list sets the border: 9.99,
// 9.9 and 99.90 are real levels, while 99.99, 99 and 9999.00 are not.
TEST(BoringLogData, NinesFillingALevelsWholePartAreNotMeasured) {
    // The files' blank fills the field's whole metres with nines (-99.99 in the real ones).
    for (const std::u16string level :
         {u"9999", u"999", u"99.99", u"-99.99", u"-9999", u"9999.00", u"99"}) {
        SCOPED_TRACE(platform::ToUtf8(level));
        const auto data = WithLevel(level, u"2011-04-02");
        EXPECT_TRUE(data.water.empty());
        // A blank level adds no entry and does not push the depth past the layer's 20.00 m
        // (2000000).
        EXPECT_EQ(data.Deepest(), 2000000);
    }
    // Real levels, above the ground (artesian, negative) among them.
    const std::pair<std::u16string, ScaledDepth> kept[] = {
        {u"2.40", 240000}, {u"9.99", 999000},  {u"9.9", 990000},    {u"0.00", 0},
        {u"-0.06", -6000}, {u"-0.15", -15000}, {u"-9.99", -999000}, {u"99.90", 9990000},
    };
    for (const auto& [level, depth] : kept) {
        SCOPED_TRACE(platform::ToUtf8(level));
        const auto data = WithLevel(level, u"2018-08-01");
        ASSERT_EQ(data.water.size(), 1u);
        // Negative levels are above the ground and keep their sign: -0.06 m gives -6000.
        EXPECT_EQ(data.water[0].depth, depth);
        EXPECT_EQ(data.water[0].date, u"2018-08-01");
    }
    // A level above the ground does not reach the log's depth.
    EXPECT_EQ(WithLevel(u"-0.06", u"").Deepest(), 2000000);
}

// KnownDate drops the parts written as zeros. A zero day drops the day. A zero month drops the
// month and the day, even when the day is not zero (1981-00-05 gives 1981). A zero year blanks the
// whole date, with dashes or slashes alike. Text that is not a date passes through. In a range
// around ～, an unknown side goes blank but the ～ stays, unless both sides are unknown.
TEST(BoringLogData, DatesShowOnlyWhatIsKnown) {
    const std::pair<std::u16string, std::u16string> dates[] = {
        {u"2020-10-08", u"2020-10-08"},
        {u"1996-1-8", u"1996-1-8"},
        {u"1967-11", u"1967-11"},
        {u"1981-10-00", u"1981-10"},
        {u"1981-00-00", u"1981"},
        {u"1981-00-05", u"1981"},
        {u"0000-00-00", u""},
        {u"0000-10-05", u""},
        {u"0000/00/00", u""},
        {u"", u""},
        {u"不明", u"不明"},
        {u"0000-00-00～1981-10-00", u"～1981-10"},
        {u"1981-10-00～0000-00-00", u"1981-10～"},
        {u"0000-00-00～0000-00-00", u""},
        {u"2017-11-10～2017-11-13", u"2017-11-10～2017-11-13"},
    };
    for (const auto& [date, known] : dates) {
        EXPECT_EQ(KnownDate(date), known) << platform::ToUtf8(date);
    }
    // A level's day and the survey's period as the reader gives them.
    EXPECT_EQ(WithLevel(u"1.60", u"0000-00-00").water.at(0).date, u"");
    TDwXmlDocument document;
    ASSERT_TRUE(Parse(document,
                      u"<ボーリング情報><標題情報><調査期間>"
                      u"<調査期間_開始年月日>0000-00-00</調査期間_開始年月日>"
                      u"<調査期間_終了年月日>1981-10-00</調査期間_終了年月日>"
                      u"</調査期間></標題情報></ボーリング情報>",
                      1));
    // The survey's start and end dates are each cleaned and then joined by ～. The unknown start
    // leaves "～1981-10".
    EXPECT_EQ(ReadBoringLogData(*document.Root.Children.front()).title.date, u"～1981-10");
}

// This document has a different top element, and it carries no core information or layers. The
// reader must give data for which HasLog() is false, not fail.
TEST(BoringLogData, AFileWithoutTheHostsDataHasNoLog) {
    TDwXmlDocument document;
    ASSERT_TRUE(Parse(document,
                      u"<ボーリングデータ><標題情報/><追加テキストデータ/></ボーリングデータ>", 1));
    EXPECT_FALSE(ReadBoringLogData(*document.Root.Children.front()).HasLog());
}

// PlottedN scales blows to 30 cm and caps the result at 50. For example, 20 over 15 plots as 40,
// and 60 over 30 plots as 50. A test of 0 cm plots its blows with no division. A penetration over
// 30 cm is not scaled down: 2 over 40 plots as 2. The label shows the blows alone only at exactly
// 30 cm, and keeps 60 even though 50 is plotted.
TEST(BoringLogData, NAsLogsPrintAndPlotIt) {
    const struct {
        std::int32_t blows, penetration, plotted;
        std::u16string label;
    } cases[] = {
        {12, 30, 12, u"12"},  {60, 30, 50, u"60"}, {50, 15, 50, u"50/15"}, {20, 15, 40, u"20/15"},
        {50, 0, 50, u"50/0"}, {0, 45, 0, u"0/45"}, {2, 40, 2, u"2/40"},
    };
    for (const auto& c : cases) {
        // The first value is the test's depth (1 m scaled). The last two are the blows and the
        // penetration in cm.
        const PenetrationTest test{100000, c.blows, c.penetration};
        EXPECT_EQ(PlottedN(test), c.plotted) << c.blows << "/" << c.penetration;
        EXPECT_EQ(NLabel(test), c.label);
    }
}

}  // namespace
}  // namespace lithonote::host
