// The header block of the log, its form, declared depth and collar elevation, read from real
// files of each version and from small ones that show the files' blanks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/log/boring_log_data.h"
#include "platform/utf8.h"
#include "tests/host/real_boring.h"

namespace lithonote::host {
namespace {

using Fields = std::vector<std::pair<std::u16string, std::u16string>>;

// The label and value pairs keep the header's order, so each comparison checks order as well as
// content.
Fields FieldsOf(const BoringLogData& data) {
    Fields fields;
    for (const auto& field : data.header) {
        fields.emplace_back(field.label, field.value);
    }
    return fields;
}

// declared and collar are in ScaledDepth units, where the tables below put 1 m at 100000: 14.50 m
// gives 1450000 and 109.34 m gives 10934000.
struct RealHeader {
    const char* file;
    Fields fields;
    LogForm form;
    ScaledDepth declared;
    ScaledDepth collar;
};

// Each field as read from the file by hand; the fields the file leaves blank, or fills with a
// lone dash, are not there.
const RealHeader kRealHeaders[] = {
    {"BOREHOLE_K-NET_BED10118000010002.xml",  // 2.10
     {{u"調査名", u"強震観測用施設の土質調査及びその他整備作業"},
      {u"発注機関", u"独立行政法人　防災科学技術研究所"},
      {u"調査位置", u"福井県丹生郡越廼村蒲生3字22番　越廼村商工会AS駐車場"},
      {u"調査期間", u"1996-1-8～1996-2-23"},
      {u"調査業者", u"大成建設株式会社 (TEL 045-814-7237)"},
      {u"主任技師", u"飯星　茂"},
      {u"現場代理人", u"山根　英雄"},
      {u"コア鑑定者", u"渡部　敏雄"},
      {u"ボーリング責任者", u"桑原　耕治"},
      {u"ボーリング名", u"FKI002"},
      {u"ボーリング連番", u"2/11"},
      {u"孔口標高", u"21.00 m"},
      {u"総掘進長", u"14.50 m"},
      {u"緯度", u"36°02′19″"},
      {u"経度", u"136°00′49.3″"},
      {u"測地系", u"世界測地系"},
      {u"角度", u"0°"},
      {u"試錐機", u"TOHO-KR-SH"},
      {u"エンジン", u"ヤンマー8PS"},
      {u"ポンプ", u"BELL-SP-5A"},
      {u"ハンマー落下用具", u"自動落下"}},
     LogForm::Soil,
     1450000,
     2100000},
    {"BOREHOLE_FUKUI_18000231551201299-BED0002.xml",  // 3.00, an inclined boring
     {{u"調査名", u"砂防総合流域防災事業(地域自主戦略交付金)測量調査設計業務委託　鹿野その1"},
      {u"発注機関", u"福井県嶺南振興局小浜土木事務所"},
      {u"調査位置", u"福井県大飯郡おおい町父子地係　父子川（父子川第78号堰堤）"},
      {u"調査期間", u"2012-09-13～2012-09-20"},
      {u"調査業者", u"京福コンサルタント株式会社"},
      {u"ボーリング名", u"B-2"},
      {u"ボーリング連番", u"2/2"},
      {u"孔口標高", u"109.34 m"},
      {u"総掘進長", u"4.00 m"},
      {u"緯度", u"35°26′20.4297″"},
      {u"経度", u"135°35′46.4859″"},
      {u"測地系", u"世界測地系"},
      {u"角度", u"27°"},
      {u"方向", u"178°"},
      {u"地盤勾配", u"0°"},
      {u"ハンマー落下用具", u"その他"}},
     LogForm::Rock,
     400000,
     10934000},
    {"BOREHOLE_SHIGA_VER4_201835400415-BED0001.xml",  // 4.00
     {{u"調査名", u"平成30年度　第K29N-17号　姉川補助広域河川改修調査業務委託"},
      {u"発注機関", u"滋賀県長浜土木事務所"},
      {u"調査位置", u"滋賀県長浜市難波町他"},
      {u"調査期間", u"2019-05-20～2019-05-22"},
      {u"調査業者", u"正和設計株式会社"},
      {u"ボーリング名", u"L30+80　No.1"},
      {u"ボーリング連番", u"1/12"},
      {u"孔口標高", u"93.32 m"},
      {u"総削孔長", u"15.45 m"},
      {u"緯度", u"35°24′30.8000″"},
      {u"経度", u"136°14′33.3000″"},
      {u"測地系", u"世界測地系"},
      {u"角度", u"0°"},
      {u"地盤勾配", u"26°"},
      {u"試錐機", u"YBM-05"},
      {u"エンジン", u"ヤンマーNFAD8"},
      {u"ポンプ", u"YBM GP-5"}},
     LogForm::Soil,
     1545000,
     9332000},
};

TEST(BoringHeader, ReadsEachVersionsHeaderAsTheFormPrintsIt) {
    for (const auto& real : kRealHeaders) {
        SCOPED_TRACE(real.file);
        // Each real file must give exactly the listed fields, in that order, along with its form,
        // total length and collar elevation.
        const auto data = ReadRealBoring(real.file);
        EXPECT_EQ(FieldsOf(data), real.fields);
        EXPECT_EQ(data.form, real.form);
        EXPECT_EQ(data.declared_depth, real.declared);
        EXPECT_EQ(data.collar_elevation, real.collar);
    }
}

// A title block of those elements, in a boring of that version.
BoringLogData WithTitle(const std::u16string& elements, const std::u16string& version = u"3.00") {
    // The elements are wrapped in a title block under a root whose DTD_version attribute names the
    // version; it defaults to 3.00.
    return ReadXmlBoring(u"<ボーリング情報 DTD_version=\"" + version + u"\"><標題情報>" + elements +
                         u"</標題情報></ボーリング情報>");
}

TEST(BoringHeader, Version400NamesItsStaffInNameElements) {
    // In 4.00 the staff fields come from the name elements: the registration number gives no
    // field, and the empty site-agent name is left out.
    const auto data = WithTitle(
        u"<調査会社><調査会社_名称>株式会社日東調査設計</調査会社_名称>"
        u"<調査会社_主任技師_氏名>福井　太郎</調査会社_主任技師_氏名>"
        u"<調査会社_主任技師_地質調査技士登録番号>1234</調査会社_主任技師_地質調査技士登録番号>"
        u"<調査会社_現場代理人_氏名></調査会社_現場代理人_氏名>"
        u"<調査会社_コア鑑定者_氏名>越前　花子</調査会社_コア鑑定者_氏名>"
        u"<調査会社_ボーリング責任者>若狭　一郎</調査会社_ボーリング責任者></調査会社>",
        u"4.00");
    EXPECT_EQ(FieldsOf(data), (Fields{{u"調査業者", u"株式会社日東調査設計"},
                                      {u"主任技師", u"福井　太郎"},
                                      {u"コア鑑定者", u"越前　花子"},
                                      {u"ボーリング責任者", u"若狭　一郎"}}));
}

TEST(BoringHeader, BlankDashedAndUnknownFieldsAreLeftOut) {
    // Zero dates, a full-width-space title, dashed names, bare codes, an empty latitude with zero
    // longitude, and out-of-range depths all give no field. The engine keeps "8PS" from its
    // capacity and unit even though its name is a dash.
    const auto data = WithTitle(
        u"<調査基本情報><事業工事名></事業工事名><調査名>　</調査名>"
        u"<ボーリング名>B-1</ボーリング名><ボーリング連番></ボーリング連番>"
        u"<ボーリング総数>4</ボーリング総数></調査基本情報>"
        u"<経度緯度情報><経度_度>0</経度_度><経度_分>0</経度_分><緯度_度></緯度_度>"
        u"<測地系></測地系></経度緯度情報>"
        u"<調査期間><調査期間_開始年月日>0000-00-00</調査期間_開始年月日>"
        u"<調査期間_終了年月日>0000-00-00</調査期間_終了年月日></調査期間>"
        u"<ボーリング基本情報><孔口標高>-99.99</孔口標高><総掘進長>999.00</総掘進長>"
        u"<掘進角度>999</掘進角度><地盤勾配></地盤勾配></ボーリング基本情報>"
        u"<試錐機><試錐機_名称>－</試錐機_名称></試錐機>"
        u"<エンジン><エンジン_名称>-</エンジン_名称><エンジン_能力>8</エンジン_能力>"
        u"<エンジン_単位>PS</エンジン_単位></エンジン>"
        u"<ハンマー落下用具><ハンマー落下用具_コード>7</ハンマー落下用具_コード>"
        u"<ハンマー落下用具_名称></ハンマー落下用具_名称></ハンマー落下用具>"
        u"<N値記録用具><N値記録用具_コード>2</N値記録用具_コード></N値記録用具>");
    EXPECT_EQ(FieldsOf(data), (Fields{{u"ボーリング名", u"B-1"}, {u"エンジン", u"8PS"}}));
    EXPECT_FALSE(data.declared_depth);
    EXPECT_FALSE(data.collar_elevation);
}

TEST(BoringHeader, DepthsAndElevationsOfTheFilesBlanks) {
    // 99 and 99.00 are accepted, while 99.99, -99.99, 999 and 9999.00 count as blanks for both
    // values; "14.5" scales to 1450000 just as "14.50" does.
    const std::pair<std::u16string, std::optional<ScaledDepth>> cases[] = {
        {u"25.00", 2500000},       {u"14.5", 1450000},      {u"99.00", 9900000},
        {u"99", 9900000},          {u"9.99", 999000},       {u"99.99", std::nullopt},
        {u"-99.99", std::nullopt}, {u"999", std::nullopt},  {u"9999.00", std::nullopt},
        {u"", std::nullopt},       {u"不明", std::nullopt},
    };
    for (const auto& [text, depth] : cases) {
        SCOPED_TRACE(platform::ToUtf8(text));
        const auto data =
            WithTitle(u"<ボーリング基本情報><孔口標高>" + text + u"</孔口標高><総掘進長>" + text +
                      u"</総掘進長></ボーリング基本情報>");
        EXPECT_EQ(data.declared_depth, depth);
        EXPECT_EQ(data.collar_elevation, depth);
    }
    // A total length of nothing is none; an elevation of 0 m is the datum's own.
    const auto zero = WithTitle(
        u"<ボーリング基本情報><孔口標高>0.00</孔口標高><総掘進長>0.00</総掘進長>"
        u"</ボーリング基本情報>");
    // A total length of 0.00 means none, but an elevation of 0.00 is kept as 0.
    EXPECT_FALSE(zero.declared_depth);
    EXPECT_EQ(zero.collar_elevation, 0);
    // 4.00's name for the total length, and its label.
    const auto data = WithTitle(
        u"<ボーリング基本情報><総削孔長>8.1</総削孔長><角度>90</角度><方位>45.50</方位>"
        u"</ボーリング基本情報>",
        u"4.00");
    EXPECT_EQ(data.declared_depth, 810000);
    // The depth is printed with two decimals, "8.10 m", while the bearing drops its trailing zero,
    // "45.5°".
    EXPECT_EQ(FieldsOf(data),
              (Fields{{u"総削孔長", u"8.10 m"}, {u"角度", u"90°"}, {u"方位", u"45.5°"}}));
}

TEST(BoringHeader, TheFormComesFromItsKindsDigit) {
    // The cases fit the first non-zero digit deciding the form: 1 gives Soil, 2 or 3 gives Rock
    // ("02" and "21" both give Rock), and empty or non-digit text gives Soil.
    const std::pair<std::u16string, LogForm> cases[] = {
        {u"1", LogForm::Soil},  {u"2", LogForm::Rock},    {u"3", LogForm::Rock},
        {u"12", LogForm::Soil}, {u"21", LogForm::Rock},   {u"02", LogForm::Rock},
        {u"", LogForm::Soil},   {u"岩盤", LogForm::Soil},
    };
    for (const auto& [code, form] : cases) {
        SCOPED_TRACE(platform::ToUtf8(code));
        EXPECT_EQ(WithTitle(u"<ボーリング基本情報><柱状図様式>" + code +
                            u"</柱状図様式></ボーリング基本情報>")
                      .form,
                  form);
    }
}

TEST(BoringHeader, CoordinatesInDegreesMinutesAndSeconds) {
    // Minutes and the whole-number part of seconds are padded to two digits and decimals are kept
    // as written. Empty seconds drop the seconds part, and non-digit minutes are printed as
    // written. Datum codes 1, 0 and "02" map to names, and an unknown code such as 7 is printed as
    // it stands.
    const struct {
        std::u16string degrees, minutes, seconds, datum, latitude, datum_name;
    } cases[] = {
        {u"36", u"3", u"12.3", u"1", u"36°03′12.3″", u"世界測地系"},
        {u"35", u"26", u"5.7000", u"0", u"35°26′05.7000″", u"日本測地系"},
        {u"35", u"55", u"", u"02", u"35°55′", u"世界測地系(JGD2011)"},
        {u"36", u"三", u"12", u"7", u"36°三′12″", u"7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.latitude));
        const auto data =
            WithTitle(u"<経度緯度情報><緯度_度>" + c.degrees + u"</緯度_度><緯度_分>" + c.minutes +
                      u"</緯度_分><緯度_秒>" + c.seconds + u"</緯度_秒><測地系>" + c.datum +
                      u"</測地系></経度緯度情報>");
        EXPECT_EQ(FieldsOf(data), (Fields{{u"緯度", c.latitude}, {u"測地系", c.datum_name}}));
    }
}

}  // namespace
}  // namespace lithonote::host
