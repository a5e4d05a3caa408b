// The soil form's columns: 標準貫入試験's rows of depth, 10 cm steps and totals and its plot past
// 50; 色調 and 相対密度・相対稠度 over their stretches; 2.10's second soil under a layer's name;
// a level's kind and stage; 試料採取 and 室内試験 at their samples; lists wrapped whole. Crowded,
// none of them puts a text over another or a line through one.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/log/log_marks.h"
#include "platform/utf8.h"
#include "tests/host/log_layout_support.h"

namespace lithonote::host {
namespace {

using namespace testing;
using Cells = std::vector<std::vector<std::u16string>>;

struct RowCase {
    const char* about;
    PenetrationTest test;
    Cells cells;
    std::int32_t n;
};

PenetrationTest SptTest(std::int32_t blows, std::int32_t penetration,
                        std::vector<PenetrationIncrement> steps, bool sank = false) {
    PenetrationTest test{1150000, blows, penetration, std::move(steps)};
    test.self_sinking = sank;
    return test;
}

TEST(SoilColumns, EachTestsRowHasItsDepthStepsAndTotalsAsTheFormWritesThem) {
    const RowCase cases[] = {
        {"30 cm in three steps",
         SptTest(13, 30, {{4, 10}, {4, 10}, {5, 10}}),
         {{u"11.50"}, {u"4"}, {u"4"}, {u"5"}, {u"13/30"}},
         13},
        {"50 blows in 3 cm",
         SptTest(50, 3, {{50, 3}}),
         {{u"11.50"}, {u"50/3"}, {}, {}, {u"50/3"}},
         500},
        {"a short last step",
         SptTest(60, 13, {{48, 10}, {12, 3}}),
         {{u"11.50"}, {u"48"}, {u"12/3"}, {}, {u"60/13"}},
         138},
        {"sank 54 cm in the first step",
         SptTest(0, 54, {{0, 54}}, true),
         {{u"11.50"}, {u"自沈", u"54cm"}, {}, {}, {u"0/54"}},
         0},
        {"sank 10 cm, then driven",
         SptTest(3, 30, {{0, 10}, {1, 10}, {2, 10}}, true),
         {{u"11.50"}, {u"自沈"}, {u"1"}, {u"2"}, {u"3/30"}},
         3},
        {"sank, the steps missing",
         SptTest(0, 45, {}, true),
         {{u"11.50"}, {}, {}, {}, {u"0/45", u"自沈"}},
         0},
        {"the steps missing", SptTest(7, 30, {}), {{u"11.50"}, {}, {}, {}, {u"7/30"}}, 7},
        {"60 blows over 30 cm",
         SptTest(60, 30, {{20, 10}, {20, 10}, {20, 10}}),
         {{u"11.50"}, {u"20"}, {u"20"}, {u"20"}, {u"60/30"}},
         60},
        {"went nowhere", SptTest(50, 0, {}), {{u"11.50"}, {}, {}, {}, {u"50/0"}}, 51},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.about);
        EXPECT_EQ(PenetrationRow(row.test), row.cells);
        EXPECT_EQ(TestN(row.test), row.n);
    }
}

struct ListCase {
    std::u16string list;
    std::int32_t width;  // in characters of 7 points
    std::vector<std::u16string> lines;
};

TEST(SoilColumns, ListsWrapWithTheirItemsWhole) {
    const TextMetrics metrics(Measure);
    const std::int32_t character = Measure(u"字", 7);
    const ListCase cases[] = {
        // A comma at a line's end is left to it; inside a line it stays.
        {u"密度,含水量,粒度", 3, {u"密度", u"含水量", u"粒度"}},
        {u"密度,粒度,含水量", 6, {u"密度,粒度", u"含水量"}},
        // Other separators stay at the line's end, hanging past the width by a text's inset at
        // most; a slash that cannot hang starts the next line.
        {u"清水位、不圧", 4, {u"清水位、", u"不圧"}},
        {u"暗灰/黒灰", 3, {u"暗灰/", u"黒灰"}},
        {u"暗灰/黒", 2, {u"暗灰", u"/黒"}},
        {u"清水、不圧", 2, {u"清", u"水、", u"不圧"}},
        // An item too wide for a line wraps; a line break stays one.
        {u"非常に緩い", 2, {u"非常", u"に緩", u"い"}},
        {u"砂質粘土\n砂 (SM)", 10, {u"砂質粘土", u"砂 (SM)"}},
        {u"粒度,,塑性", 10, {u"粒度,,塑性"}},
    };
    for (const auto& list : cases) {
        SCOPED_TRACE(platform::ToUtf8(list.list));
        EXPECT_EQ(WrapList(list.list, list.width * character, 7, metrics), list.lines);
    }
}

// Thin layers of two colours and densities, a level with its kind and stage, tests 0.5 m apart
// with steps (some sank, some past 50), and samples 1 m apart with their tests.
LogContent Soil() {
    LogContent content;
    content.title = u"soil.xml";
    content.host.title = {u"B-2", u"福井県", u"2021-06-01"};
    ScaledDepth bottom = 0;
    for (int i = 0; i < 16; ++i) {
        bottom += i % 4 == 3 ? 120000 : 15000;
        content.host.layers.push_back({bottom, u"砂質粘土", u"", LogPattern::Clay});
        content.host.layers.back().second_name = u"砂 (SM)";
        content.host.colours.push_back({bottom - (i % 4 == 3 ? 120000 : 15000), bottom,
                                        i % 2 == 0 ? u"暗灰/黒灰" : u"淡黄灰"});
        content.host.densities.push_back(
            {content.host.colours.back().top, bottom, i % 2 == 0 ? u"非常に緩い" : u"中位"});
    }
    for (ScaledDepth depth = 50000; depth < bottom; depth += 50000) {
        const auto i = static_cast<std::int32_t>(depth / 50000);
        content.host.tests.push_back(i % 3 == 0   ? SptTest(0, 45, {{0, 45}}, true)
                                     : i % 3 == 1 ? SptTest(50, 13, {{30, 10}, {20, 3}})
                                                  : SptTest(12, 30, {{3, 10}, {4, 10}, {5, 10}}));
        content.host.tests.back().depth = depth;
    }
    for (ScaledDepth depth = 100000; depth + 45000 < bottom; depth += 100000) {
        content.host.samples.push_back({depth, depth + 45000, u"P-" + Decimal(depth / 100000),
                                        u"100", u"密度,含水量,粒度,液性,塑性"});
    }
    content.host.water = {{120000, u"2021-06-01", u"清水位、不圧", u"作業開始時"}};
    content.host.collar_elevation = 1200000;
    return content;
}

TEST(SoilColumns, CrowdedColumnsPutNoTextOverAnotherNorALineThroughOne) {
    const std::pair<const char*, PageSettings> settings[] = {
        {"A4 1:100", Settings(100, kA4)},
        {"A4 1:200", Settings(200, kA4)},
        {"A3 landscape 1:100", Settings(100, kA3Landscape)},
        {"one page", Settings(100)},
    };
    for (const auto& [name, setting] : settings) {
        SCOPED_TRACE(name);
        const LogPages log = LayOutLog(Soil(), setting, Measure);
        const auto faults = LayoutFaults(log);
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults[0];
        // Every test's depth is printed once, in its row.
        std::size_t depths = 0;
        for (const auto& page : log.pages) {
            const auto texts = TextsIn(log, page, *FindPlaced(log, HostColumnType::NValue));
            for (const auto& test : Soil().host.tests) {
                depths += static_cast<std::size_t>(
                    std::count(texts.begin(), texts.end(), DepthText(test.depth)));
            }
        }
        EXPECT_EQ(depths, Soil().host.tests.size());
    }
}

TEST(SoilColumns, AColumnTooNarrowForTheStepsBesideAPlotLeavesThemOutAndKeepsTheTotals) {
    LogContent content = Soil();
    content.host.tests = {SptTest(12, 30, {{3, 10}, {4, 10}, {5, 10}})};
    const auto texts = [&](const LogContent& data) {
        const LogPages log = LayOutLog(data, Settings(100), Measure);
        const auto& column = *FindPlaced(log, HostColumnType::NValue);
        return std::pair{column.width, TextsIn(log, log.pages[0], column)};
    };
    EXPECT_EQ(texts(content),
              std::pair(5600, std::vector<std::u16string>{u"11.50", u"3", u"4", u"5", u"12/30"}));
    // The rock form's column, narrower beside the core columns, has no room for them.
    content.host.form = LogForm::Rock;
    EXPECT_EQ(texts(content), std::pair(4100, std::vector<std::u16string>{u"11.50", u"12/30"}));
}

TEST(SoilColumns, ColoursAndDensitiesStandInTheirStretchesEachClosedByARule) {
    LogContent content = Soil();
    content.host.colours = {
        {0, 300000, u"暗灰/黒灰"}, {300000, 320000, u"淡黄灰"}, {500000, 800000, u"褐"}};
    const LogPages log = LayOutLog(content, Settings(100), Measure);
    const auto& colour = *FindPlaced(log, HostColumnType::Colour);
    const auto texts = MarksIn(log, log.pages[0], colour, MarkKind::Text);
    std::vector<std::u16string> lines;
    for (const auto& text : texts) {
        lines.push_back(text.text);
    }
    // Wrapped after the slash, not inside a colour's name.
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"暗灰/", u"黒灰", u"淡黄", u"灰", u"褐"}));
    // The first in the middle of its 3 m; the one 20 cm thin under its stretch, on a leader.
    EXPECT_LT(texts[0].box.y1, log.body_top + 1500);
    EXPECT_GT(texts[1].box.y2, log.body_top + 1500);
    EXPECT_GE(texts[2].box.y1, log.body_top + 3200);
    std::vector<std::int32_t> rules;
    for (const auto& line : MarksIn(log, log.pages[0], colour, MarkKind::Line)) {
        // A rule reaches the column's side (a leader's level part does not).
        if (line.y == line.y2 && (line.x == colour.x || line.x2 == colour.x + colour.width)) {
            rules.push_back(line.y - log.body_top);
        }
    }
    std::sort(rules.begin(), rules.end());
    rules.erase(std::unique(rules.begin(), rules.end()), rules.end());
    // A rule at each bottom, and at 5 m where a stretch starts after a gap.
    EXPECT_EQ(rules, (std::vector<std::int32_t>{3000, 3200, 5000, 8000}));
    const auto& density = *FindPlaced(log, HostColumnType::Density);
    EXPECT_EQ(TextsIn(log, log.pages[0], density).front(), u"非常");
}

TEST(SoilColumns, SecondSoilsKindsStagesSamplesAndTheirTestsAreShown) {
    const LogPages log = LayOutLog(Soil(), Settings(100), Measure);
    const auto& page = log.pages[0];
    // Each layer's second soil on the line under its name.
    const auto soil =
        MarksIn(log, page, *FindPlaced(log, HostColumnType::SoilName), MarkKind::Text);
    std::size_t seconds = 0;
    for (std::size_t i = 0; i + 1 < soil.size(); ++i) {
        if (soil[i].text == u"砂質粘土") {
            EXPECT_EQ(soil[i + 1].text, u"砂 (SM)");
            EXPECT_EQ(soil[i + 1].box.y1, soil[i].box.y2);
            ++seconds;
        }
    }
    EXPECT_EQ(seconds, 16u);
    EXPECT_EQ(
        TextsIn(log, page, *FindPlaced(log, HostColumnType::Groundwater)),
        (std::vector<std::u16string>{u"1.20", u"2021-06-01", u"清水位、不圧", u"作業開始時"}));
    const auto& sample = *FindPlaced(log, HostColumnType::Sample);
    const auto samples = TextsIn(log, page, sample);
    // The depths on two lines where one is too narrow for them.
    EXPECT_EQ(std::vector<std::u16string>(samples.begin(), samples.begin() + 4),
              (std::vector<std::u16string>{u"P-1", u"1.00～", u"1.45", u"100"}));
    // Its bracket: an upright from 1.00 to 1.45 m with its ends.
    const auto lines = MarksIn(log, page, sample, MarkKind::Line);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const LogMark& line) {
        return line.x == line.x2 && line.y == log.body_top + 1000 && line.y2 == log.body_top + 1450;
    }));
    // Each test whole on a line; a line's end stands for the comma.
    const auto tests = TextsIn(log, page, *FindPlaced(log, HostColumnType::LabTests));
    EXPECT_EQ(std::vector<std::u16string>(tests.begin(), tests.begin() + 5),
              (std::vector<std::u16string>{u"密度", u"含水量", u"粒度", u"液性", u"塑性"}));
}

}  // namespace
}  // namespace lithonote::host
