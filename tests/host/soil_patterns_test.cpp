// The pattern of each layer of a log: from the codes and names the real files carry, after the
// code table of the exchange format, with deposits kept apart from rock and each kind of rock
// drawn its own way.
#include "host/log/soil_patterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "host/log/boring_log_data.h"
#include "platform/utf8.h"
#include "sdk/boring_file.h"

namespace lithonote::host {
namespace {

using P = LogPattern;

// One classification case: the two code fields, the layer's name, and the pattern expected from
// them.
struct Case {
    std::u16string_view facies;  // 岩相 (3.00, 4.00)
    std::u16string_view rock;    // 岩石 (3.00, 4.00), 分類コード1 (2.10)
    std::u16string_view name;
    P pattern;
};

// Joins facies, rock and name with spaces, converted to UTF-8, so a failing expectation names its
// case.
std::string Named(const Case& c) {
    return platform::ToUtf8(std::u16string(c.facies)) + " " +
           platform::ToUtf8(std::u16string(c.rock)) + " " +
           platform::ToUtf8(std::u16string(c.name));
}

// Every code and name the 40 files of tests/host/data/bed-fukui carry, each pair once.
const Case kCorpus[] = {
    // 3.00: 岩相 and 岩石 of 岩石土区分.
    {u"", u"532110000", u"シルト", P::Silt},
    {u"", u"531120000", u"砂礫", P::Gravel},
    {u"", u"531120003", u"シルト混じり砂礫", P::Gravel},
    {u"", u"999010005", u"風化岩", P::OtherRock},
    {u"599200001", u"532120001", u"盛土（礫混じり粘土）", P::Fill},
    {u"", u"532110020", u"砂質シルト", P::Silt},
    {u"", u"531133030", u"シルト質砂質礫", P::Gravel},
    {u"221020300", u"", u"凝灰岩", P::Pyroclastic},
    {u"599200004", u"", u"崩積土", P::Talus},
    {u"", u"221141000", u"安山岩", P::Volcanic},
    {u"", u"532120020", u"砂質粘土", P::Clay},
    {u"", u"532120000", u"粘土", P::Clay},
    {u"", u"531120000", u"粘土混り砂礫", P::Gravel},
    {u"599200001", u"", u"盛土", P::Fill},
    {u"", u"532110002", u"砂混りシルト", P::Silt},
    {u"599200003", u"", u"表土", P::Topsoil},
    {u"", u"521111300", u"玉石混じり細礫", P::Gravel},
    {u"", u"532120001", u"礫混じり粘土", P::Clay},
    {u"", u"531120004", u"粘土混じり砂礫", P::Gravel},
    {u"", u"521111200", u"玉石混じり中礫", P::Gravel},
    {u"", u"111200002", u"砂岩", P::Sandstone},
    {u"", u"221112000", u"流紋岩", P::Volcanic},
    {u"", u"531212000", u"礫混り土砂", P::Sand},  // the code: 礫混じり砂
    // The code is the table's 泥質砂岩, a mixed clastic rock: its name's main word decides.
    {u"", u"112230002", u"強風化砂質泥岩", P::Mudstone},
    {u"", u"112230002", u"風化砂質泥岩", P::Mudstone},
    {u"", u"112230002", u"弱風化砂質泥岩", P::Mudstone},
    {u"", u"532110001", u"礫混じりシルト", P::Silt},
    {u"", u"131000002", u"風化チャート", P::Chert},
    {u"", u"221112000", u"強風化流紋岩", P::Volcanic},
    {u"", u"221112000", u"風化流紋岩", P::Volcanic},
    {u"", u"999999999", u"コンクリート", P::Other},
    {u"", u"999999999", u"混在岩", P::OtherRock},
    {u"", u"531120004", u"粘土混り砂礫", P::Gravel},
    {u"", u"531213003", u"シルト混り砂", P::Sand},
    {u"", u"531211000", u"砂", P::Sand},
    {u"", u"532120005", u"腐植物混じり粘土", P::Clay},
    {u"", u"532120030", u"シルト質粘土", P::Clay},
    {u"", u"532120003", u"シルト混じり粘土", P::Clay},
    {u"", u"999999999", u"粘土質砂礫", P::Gravel},
    {u"", u"531100000", u"礫質土", P::Gravel},
    {u"", u"", u"強風化凝灰岩", P::Pyroclastic},
    {u"", u"", u"風化凝灰岩", P::Pyroclastic},
    {u"", u"", u"弱風化凝灰岩", P::Pyroclastic},
    {u"", u"", u"軟岩､風化岩", P::OtherRock},
    {u"", u"999010003", u"中硬岩", P::OtherRock},
    {u"", u"", u"不明", P::Other},
    {u"", u"", u"砂混り粘性土", P::Clay},
    {u"", u"", u"シルト質粘性土", P::Clay},
    {u"", u"", u"シルト混り火山灰質砂", P::Sand},
    {u"", u"532100000", u"粘性土", P::Clay},
    {u"", u"", u"砂利・礫混り砂質土", P::Sand},
    {u"", u"531111000", u"礫", P::Gravel},
    // 4.00: 工学的地質区分名現場土質名.
    {u"", u"221141000", u"強風化岩", P::Volcanic},
    {u"", u"221141000", u"風化岩", P::Volcanic},
    {u"222020400", u"", u"火山礫凝灰岩", P::Pyroclastic},
    {u"", u"531212000", u"礫混り砂", P::Sand},
    {u"", u"999999999", u"盛土(砂礫)", P::Fill},
    {u"", u"999999999", u"盛土(粘土混り砂礫)", P::Fill},
    {u"", u"999999999", u"盛土(礫混りシルト)", P::Fill},
    {u"", u"999999999", u"崖錐", P::Talus},
    {u"", u"999999999", u"緑色岩", P::Metamorphic},
    // 2.10: 分類コード1 and 土質岩種区分1.
    {u"", u"09600", u"表土", P::Topsoil},
    {u"", u"03120", u"砂質シルト", P::Silt},
    {u"", u"01501", u"玉石混じり砂礫", P::Gravel},
    {u"", u"07300", u"凝灰岩", P::Pyroclastic},  // 073 soft rock: the name says which
    {u"", u"01504", u"シルト混り砂礫", P::Gravel},
    {u"", u"07400", u"玉石", P::Gravel},
    {u"", u"02100", u"頁岩と砂岩の互層", P::Sand},  // the code (and symbol S) say sand
    {u"", u"09500", u"埋土", P::Fill},
    {u"", u"01005", u"粘土混り礫質土", P::Gravel},
    {u"", u"07300", u"軟岩", P::OtherRock},
    {u"", u"03202", u"礫混り粘土", P::Clay},
    {u"", u"01500", u"砂礫", P::Gravel},
    {u"", u"03230", u"シルト質粘土", P::Clay},
    {u"", u"01505", u"粘土混り砂礫", P::Gravel},
    {u"", u"02100", u"砂", P::Sand},
    {u"", u"03103", u"砂混りシルト", P::Silt},
    {u"", u"02130", u"シルト質砂", P::Sand},
    {u"", u"02100", u"砂利", P::Sand},  // the code says sand
    {u"", u"01001", u"玉石混り礫質土", P::Gravel},
    {u"", u"01101", u"玉石混じり礫", P::Gravel},
    {u"", u"07300", u"風化岩", P::OtherRock},
    {u"", u"09400", u"盛土", P::Fill},
    {u"", u"07100", u"岩盤", P::OtherRock},
    {u"", u"02105", u"粘土混じり砂", P::Sand},
    {u"", u"07100", u"硬岩", P::OtherRock},
    {u"", u"20010", u"礫岩", P::Conglomerate},
    {u"", u"31110", u"流紋岩", P::Volcanic},
    {u"", u"01100", u"礫", P::Gravel},
    {u"", u"20020", u"砂岩", P::Sandstone},
    {u"", u"31050", u"安山岩", P::Volcanic},
    {u"", u"20040", u"珪質泥岩", P::Mudstone},
    {u"", u"20040", u"珪質泥岩・チャート互層", P::Mudstone},
    {u"", u"01103", u"砂混り礫", P::Gravel},
    {u"", u"01101", u"玉石混り礫", P::Gravel},
    {u"", u"20040", u"黒色泥岩", P::Mudstone},
    {u"", u"08500", u"ローム", P::VolcanicAsh},
    {u"", u"42060", u"凝灰角礫岩", P::Pyroclastic},
};

// Each corpus row goes through LogPatternOf with the facies code first and the rock code second,
// and every row must give its listed pattern.
TEST(SoilPatterns, EveryCodeAndNameOfTheRealFilesGetsItsPattern) {
    for (const auto& c : kCorpus) {
        EXPECT_EQ(LogPatternOf({c.facies, c.rock}, c.name), c.pattern) << Named(c);
    }
}

// Rows of the code table the files above do not use: each kind of rock, marble and slate among
// them, and the deposits of table 3-2 in either field.
TEST(SoilPatterns, TheCodeTableSaysTheKindOfRock) {
    // The rows with a deposit facies beside a rock code show the rule. A soil code wins: 111000000
    // with 531120000 gives Gravel, and 100000400 with 532120000 gives Clay. A rock code does not:
    // 221141000 under 111000000 stays Talus.
    const Case cases[] = {
        {u"", u"219122200", u"", P::Plutonic},              // 花崗岩
        {u"", u"219124500", u"", P::Plutonic},              // 閃緑岩
        {u"", u"219125500", u"", P::Plutonic},              // 斑れい岩
        {u"", u"299100002", u"", P::Plutonic},              // 石英斑岩
        {u"", u"221151000", u"", P::Volcanic},              // 玄武岩
        {u"", u"221121000", u"", P::Volcanic},              // デイサイト
        {u"240100010", u"", u"", P::Volcanic},              // 溶岩
        {u"", u"222020600", u"", P::Pyroclastic},           // 凝灰角礫岩
        {u"221020300", u"221112000", u"", P::Pyroclastic},  // 流紋岩質凝灰岩
        {u"", u"111101002", u"", P::Conglomerate},          // 礫岩
        {u"", u"111300002", u"", P::Mudstone},              // 泥岩
        {u"", u"111300012", u"", P::Mudstone},              // 頁岩
        {u"", u"312010000", u"", P::Mudstone},              // 粘板岩
        {u"", u"121100002", u"", P::Limestone},             // 石灰岩
        {u"", u"312110000", u"", P::Limestone},             // 大理石
        {u"", u"311010000", u"", P::Metamorphic},           // 片岩
        {u"", u"311020000", u"", P::Metamorphic},           // 片麻岩
        {u"", u"312030000", u"", P::Metamorphic},           // ホルンフェルス
        {u"321100000", u"", u"大理石", P::Limestone},       // 接触変成岩, marble by name
        {u"", u"112230002", u"泥質砂岩", P::Sandstone},     // the table's own name
        {u"", u"540121000", u"", P::VolcanicAsh},           // 関東ローム
        {u"", u"533101000", u"", P::Organic},               // 泥炭
        {u"", u"532300000", u"", P::VolcanicAsh},           // 火山灰質粘性土
        {u"", u"534110100", u"", P::Fill},                  // 廃棄物
        {u"111000000", u"", u"", P::Talus},                 // 崖錐堆積物
        {u"100063000", u"", u"", P::Talus},                 // 土石流堆積物
        {u"100000400", u"", u"", P::Deposit},               // 段丘堆積物
        {u"", u"111000000", u"", P::Talus},                 // 崖錐堆積物, in the rock field
        {u"111000000", u"531120000", u"", P::Gravel},       // 崖錐堆積物 of 砂礫
        {u"100000400", u"532120000", u"", P::Clay},         // 段丘堆積物 of 粘土
        {u"111000000", u"221141000", u"", P::Talus},        // 崖錐堆積物 of 安山岩 blocks
        {u"100063000", u"", u"土石流堆積物(砂礫)", P::Gravel},
        {u"999200001", u"", u"沖積粘土", P::Clay},  // 沖積層
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LogPatternOf({c.facies, c.rock}, c.name), c.pattern) << Named(c);
    }
    // The metamorphic fields of 3.00 and 4.00 read as the others do.
    EXPECT_EQ(LogPatternOf({u"", u"", u"", u"312110000"}, u""), P::Limestone);
    EXPECT_EQ(LogPatternOf({u"", u"", u"300003000", u""}, u"緑色片岩"), P::Metamorphic);
}

// LogPatternOfName classifies from the name alone, with no code. When a deposit's name has a soil
// in brackets, as in 崖錐堆積物(礫混じり土), the soil decides. A rock in brackets, as in 崖錐堆積物(安山岩), leaves
// it Talus.
TEST(SoilPatterns, NamesSayTheKindWhereTheCodesDoNot) {
    const std::pair<std::u16string_view, P> cases[] = {
        {u"風化花崗岩", P::Plutonic},
        {u"花崗閃緑岩", P::Plutonic},
        {u"斑れい岩", P::Plutonic},
        {u"輝石安山岩", P::Volcanic},
        {u"玄武岩溶岩", P::Volcanic},
        {u"溶結凝灰岩", P::Pyroclastic},
        {u"凝灰角礫岩", P::Pyroclastic},  // not a breccia
        {u"凝灰質泥岩", P::Mudstone},
        {u"石灰岩", P::Limestone},
        {u"大理石", P::Limestone},
        {u"結晶質石灰岩", P::Limestone},
        {u"層状チャート", P::Chert},
        {u"泥質片岩", P::Metamorphic},
        {u"黒雲母片麻岩", P::Metamorphic},
        {u"ホルンフェルス", P::Metamorphic},
        {u"粘板岩", P::Mudstone},
        {u"砂岩泥岩互層", P::Sandstone},
        {u"礫岩", P::Conglomerate},
        {u"崖錐堆積物(礫混じり土)", P::Gravel},
        {u"崖錐堆積物", P::Talus},
        {u"段丘堆積物", P::Deposit},
        {u"段丘砂礫", P::Gravel},
        {u"土石流堆積物", P::Talus},
        {u"崖錐堆積物(安山岩)", P::Talus},  // blocks of a rock are still a deposit
        {u"火砕流堆積物", P::VolcanicAsh},
        {u"関東ローム", P::VolcanicAsh},
        {u"黒ボク", P::VolcanicAsh},
        {u"腐植土", P::Organic},
        {u"まさ土", P::Sand},
        {u"礫混り土砂", P::Gravel},
        {u"埋土（砂質土）", P::Fill},
    };
    for (const auto& [name, pattern] : cases) {
        EXPECT_EQ(LogPatternOfName(name), pattern) << platform::ToUtf8(std::u16string(name));
    }
}

// Eleven deposit names, each with four rock codes and four facies codes, give 176 combinations.
// None may yield a rock pattern, and a failure prints the codes, the name and the caption of the
// pattern it got.
TEST(SoilPatterns, NoDepositIsARock) {
    for (const std::u16string_view name :
         {u"崖錐堆積物", u"段丘堆積物", u"土石流堆積物", u"崖錐", u"崩積土", u"段丘礫層",
          u"扇状地堆積物", u"沖積層", u"洪積層", u"崖錐堆積物(安山岩礫)", u"崖錐堆積物(岩塊)"}) {
        // The rock codes are an empty one, 999999999, the corpus's code for 安山岩 and the 2.10 code
        // 07300. So neither kind of code, nor its absence, may turn a deposit into rock.
        for (const std::u16string_view rock : {u"", u"999999999", u"221141000", u"07300"}) {
            for (const std::u16string_view facies :
                 {u"", u"111000000", u"100000400", u"100063000"}) {
                const P pattern = LogPatternOf({facies, rock}, name);
                EXPECT_FALSE(IsRockPattern(pattern))
                    << platform::ToUtf8(std::u16string(facies)) << " "
                    << platform::ToUtf8(std::u16string(rock)) << " "
                    << platform::ToUtf8(std::u16string(name)) << ": "
                    << platform::ToUtf8(LogPatternCaption(pattern));
            }
        }
    }
}

// Five rocks classified by code and name must give five different patterns. The set built from
// them keeps all five only if no two are equal.
TEST(SoilPatterns, GraniteAndesiteTuffMudstoneAndChertAreDrawnApart) {
    const P kinds[] = {
        LogPatternOf({u"", u"219122200"}, u"花崗岩"),
        LogPatternOf({u"", u"221141000"}, u"安山岩"),
        LogPatternOf({u"221020300", u""}, u"凝灰岩"),
        LogPatternOf({u"", u"111300002"}, u"泥岩"),
        LogPatternOf({u"", u"131000002"}, u"チャート"),
    };
    EXPECT_EQ(std::set<P>(std::begin(kinds), std::end(kinds)).size(), std::size(kinds));
    // Only limestone and marble share the limestone pattern.
    for (const P kind : kinds) {
        EXPECT_NE(kind, P::Limestone);
    }
    // With no codes at all, the name 大理石 alone gives Limestone, the pattern none of the five above
    // may share.
    EXPECT_EQ(LogPatternOf({u"", u""}, u"大理石"), P::Limestone);
}

// Walks every pattern by casting each index below kLogPatternCount. Each caption must be
// non-empty, and because the set must end with kLogPatternCount entries, no two patterns may share
// one.
TEST(SoilPatterns, EachPatternHasACaptionOfItsOwn) {
    std::set<std::u16string> captions;
    for (std::size_t i = 0; i < kLogPatternCount; ++i) {
        const auto caption = LogPatternCaption(static_cast<P>(i));
        EXPECT_FALSE(caption.empty()) << i;
        captions.insert(caption);
    }
    EXPECT_EQ(captions.size(), kLogPatternCount);
    // Ten patterns whose captions must match these word for word.
    const std::pair<P, std::u16string_view> rocks[] = {
        {P::Plutonic, u"深成岩"},          {P::Volcanic, u"火山岩"}, {P::Pyroclastic, u"火砕岩"},
        {P::Mudstone, u"泥岩・頁岩"},      {P::Sandstone, u"砂岩"},  {P::Conglomerate, u"礫岩"},
        {P::Limestone, u"石灰岩・大理石"}, {P::Chert, u"チャート"},  {P::Metamorphic, u"変成岩"},
        {P::Gravel, u"礫・礫質土"},
    };
    for (const auto& [pattern, caption] : rocks) {
        EXPECT_EQ(LogPatternCaption(pattern), caption);
    }
}

// Substrings that mark a layer's name as a deposit in the test below. 表土 is among them, so a
// topsoil layer must never be drawn as rock either.
const std::u16string_view kDepositWords[] = {u"崖錐",   u"崩積",   u"段丘",
                                             u"土石流", u"堆積物", u"表土"};

// The layers of every real file as the log reads them: no deposit is drawn as rock, and the
// codes of each field reach the classifier (a tuff by its 岩相 alone, a weathered andesite by its
// 岩石, a loam by its 2.10 code).
TEST(SoilPatterns, TheRealFilesDepositsAreNoRock) {
    // Only the .xml files of the corpus directory are read, and there must be exactly 40. The
    // iterator's order does not matter, since every check is per layer or by set lookup.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(LITHONOTE_BED_FUKUI)) {
        if (entry.path().extension() == ".xml") {
            files.push_back(entry.path());
        }
    }
    ASSERT_EQ(files.size(), 40u);
    std::size_t deposits = 0;
    std::set<std::pair<std::string, std::u16string>> found;
    for (const auto& file : files) {
        sdk::BoringFile boring(file);
        // Layers come through ReadBoringLogData, the same reader the log uses, so layer.group is
        // the pattern the log would draw.
        for (const auto& layer : ReadBoringLogData(boring.Boring()).layers) {
            // A layer counts as a deposit when its name contains any of kDepositWords.
            const bool deposit = std::any_of(
                std::begin(kDepositWords), std::end(kDepositWords), [&](std::u16string_view word) {
                    return layer.name.find(word) != std::u16string::npos;
                });
            if (deposit) {
                ++deposits;
                EXPECT_FALSE(IsRockPattern(layer.group))
                    << file.filename().string() << " " << platform::ToUtf8(layer.name);
            }
            // Every pair of file name and layer name is recorded, so the checks at the end can ask
            // for a named layer in a named file.
            found.emplace(file.filename().string(), layer.name);
            // These name checks show that the codes reach the classifier. Tuffs must be
            // Pyroclastic, 強風化岩 and 安山岩 Volcanic, ローム VolcanicAsh, and 崩積土 and 崖錐 Talus, whichever
            // file they come from.
            if (layer.name == u"凝灰岩" || layer.name == u"火山礫凝灰岩" ||
                layer.name == u"凝灰角礫岩") {
                EXPECT_EQ(layer.group, P::Pyroclastic) << file.filename().string();
            }
            if (layer.name == u"強風化岩" || layer.name == u"安山岩") {
                EXPECT_EQ(layer.group, P::Volcanic) << file.filename().string();
            }
            if (layer.name == u"ローム") {
                EXPECT_EQ(layer.group, P::VolcanicAsh) << file.filename().string();
            }
            if (layer.name == u"崩積土" || layer.name == u"崖錐") {
                EXPECT_EQ(layer.group, P::Talus) << file.filename().string();
            }
        }
    }
    // 崩積土 three times, 崖錐 once, 表土 in four files.
    EXPECT_GE(deposits, 8u);
    // Two files that must hold these named layers, so the name checks above cannot pass merely
    // because no file has such a layer.
    EXPECT_TRUE(found.count({"BOREHOLE_FUKUI_18000210672001808-BED0001.xml", u"凝灰岩"}));
    EXPECT_TRUE(found.count({"BOREHOLE_SHIGA_VER4_201836404006-BED0005.xml", u"崖錐"}));
}

}  // namespace
}  // namespace lithonote::host
