// Texts that crowd: wrapping that keeps numbers whole, thin layers whose names and depths move
// apart on leaders, groundwater levels close together, notes of thin layers each under a rule,
// and a declared total depth the layers run past; on every page no text over another and no
// line through a text.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/log/log_marks.h"
#include "platform/utf8.h"
#include "tests/host/log_layout_support.h"

namespace lithonote::host {
namespace {

using namespace testing;

struct WrapCase {
    std::u16string text;
    std::int32_t width;                 // in characters of 7 points
    std::vector<std::u16string> whole;  // each on one line
};

TEST(LogLabels, WrappingNeverBreaksANumberWithItsSymbolAndUnit) {
    const TextMetrics metrics(Measure);
    const std::int32_t character = Measure(u"字", 7);
    const WrapCase cases[] = {
        {u"φ5～50mm大の礫を混入する", 6, {u"φ5", u"50mm大"}},
        {u"GL-3.0～3.6m,4.1～4.7m,5.0～5.1m", 7, {u"GL-3.0", u"3.6m,", u"4.1", u"5.1m"}},
        {u"N=50以上の硬質層", 4, {u"N=50"}},
        {u"径12.5m²程度", 5, {u"12.5m²"}},
        {u"測定日2018-11-10、水位", 8, {u"2018-11-10、"}},
        {u"コア（φ66mm）は良好", 6, {u"（φ66mm）"}},
    };
    for (const auto& wrap : cases) {
        SCOPED_TRACE(platform::ToUtf8(wrap.text));
        const auto lines = WrapText(wrap.text, wrap.width * character, 7, metrics);
        std::u16string joined;
        for (const auto& line : lines) {
            EXPECT_LE(metrics.Width(line, 7), wrap.width * character);
            joined += line;
        }
        EXPECT_EQ(joined, wrap.text);
        EXPECT_GT(lines.size(), 1u);
        for (const auto& part : wrap.whole) {
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::u16string& line) {
                return line.find(part) != std::u16string::npos;
            })) << platform::ToUtf8(part);
        }
    }
    // A part wider than any line is cut where it must, and nothing is lost.
    const auto cut = WrapText(u"1234567890", Measure(u"1234", 7), 7, metrics);
    EXPECT_EQ(cut, (std::vector<std::u16string>{u"1234", u"5678", u"90"}));
}

// Thin layers with long names, levels close together, tests 0.5 m apart and a note for each
// thin layer.
LogContent Crowded() {
    LogContent content;
    content.title = u"crowded.xml";
    content.host.title = {u"B-7", u"福井県坂井市", u"2021-05-10"};
    const std::u16string names[] = {
        u"表土", u"礫混じり粘土質砂（φ5～50mm）", u"腐植土", u"シルト質細砂", u"砂礫", u"粘土"};
    ScaledDepth bottom = 0;
    for (int i = 0; i < 18; ++i) {
        bottom += i % 3 == 2 ? 150000 : 12000 + 4000 * (i % 2);
        content.host.layers.push_back({bottom, names[i % 6], u"", LogPattern::Sand});
        content.host.notes.push_back(
            {bottom - 12000, bottom, u"φ5～50mmの礫を含む。N=50以上。GL-3.0～3.6m"});
    }
    for (const ScaledDepth depth : {-15000, 0, 2000, 17000, 25000, 30000, 480000, 495000}) {
        content.host.water.push_back({depth, u"2021-05-1" + Decimal(depth % 7)});
    }
    for (ScaledDepth depth = 50000; depth < bottom; depth += 50000) {
        content.host.tests.push_back({depth, static_cast<std::int32_t>(depth / 10000 % 60), 30});
    }
    content.host.collar_elevation = 523000;
    return content;
}

TEST(LogLabels, NoTextOverlapsAnotherOrIsCrossedByALineOnAnyPage) {
    const std::pair<const char*, PageSettings> settings[] = {
        {"A4 1:100", Settings(100, kA4)},
        {"A4 1:200", Settings(200, kA4)},
        {"A3 landscape 1:100", Settings(100, kA3Landscape)},
        {"A4 1:500", Settings(500, kA4)},
        {"one page", Settings(100)},
    };
    for (const auto& [name, setting] : settings) {
        SCOPED_TRACE(name);
        const LogPages log = LayOutLog(Crowded(), setting, Measure);
        const auto faults = LayoutFaults(log);
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults[0];
        for (const auto& page : log.pages) {
            for (const auto& mark : page.marks) {
                if (mark.kind == MarkKind::Text && mark.box.y1 >= log.body_top) {
                    EXPECT_GE(mark.points, 7) << platform::ToUtf8(mark.text);
                }
            }
        }
    }
}

TEST(LogLabels, ALogTooShortAtItsScaleForItsLabelsIsDrawnLonger) {
    LogContent content = Crowded();
    content.host.notes.clear();
    const LogPages log = LayOutLog(content, Settings(500, kA4), Measure);
    ASSERT_EQ(log.pages.size(), 1u);
    // Eighteen depths under each other need more than the 11 m the layers take at 1:500.
    EXPECT_GT(log.pages[0].bottom, 11 * testing::kMetre);
    EXPECT_GE(log.pages[0].body_bottom - log.body_top, 18 * LineHeight(7) + 2 * kGap);
    const auto faults = LayoutFaults(log);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults[0];
}

TEST(LogLabels, EveryNameAndDepthOfTheThinLayersIsPrintedOnce) {
    const LogContent content = Crowded();
    const LogPages log = LayOutLog(content, Settings(200, kA4), Measure);
    ASSERT_EQ(log.pages.size(), 1u);
    const auto& page = log.pages[0];
    std::vector<std::u16string> depths;
    for (const auto& layer : content.host.layers) {
        depths.push_back(DepthText(layer.bottom));
    }
    EXPECT_EQ(TextsIn(log, page, *FindPlaced(log, HostColumnType::Depth)), depths);
    // The names, wrapped: their lines put together again, in depth order.
    std::u16string names, wanted;
    for (const auto& text : TextsIn(log, page, *FindPlaced(log, HostColumnType::SoilName))) {
        names += text;
    }
    for (const auto& layer : content.host.layers) {
        wanted += layer.name;
    }
    EXPECT_EQ(names, wanted);
}

TEST(LogLabels, ANameTooTallForItsLayerGoesUnderItOnALeaderToItsMiddle) {
    LogContent content = Crowded();
    content.host.layers = {{10000, u"表土", u"", LogPattern::Other},
                           {300000, u"粘土", u"", LogPattern::Clay}};
    const LogPages log = LayOutLog(content, Settings(100), Measure);
    const auto& names = *FindPlaced(log, HostColumnType::SoilName);
    const auto texts = MarksIn(log, log.pages[0], names, MarkKind::Text);
    ASSERT_EQ(texts[0].text, u"表土");
    EXPECT_GT(texts[0].box.y1, log.body_top + 100) << "under the 0.10 m layer";
    const auto lines = MarksIn(log, log.pages[0], names, MarkKind::Line);
    // The leader ends at the column's side in the layer's middle.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const LogMark& line) {
        return line.x2 == names.x && line.y2 == log.body_top + 50;
    }));
    // The name of the thick layer stays in its middle, on no leader.
    EXPECT_EQ(texts[1].text, u"粘土");
    EXPECT_EQ((texts[1].box.y1 + texts[1].box.y2) / 2, log.body_top + (100 + 3000) / 2);
}

TEST(LogLabels, EachLevelHasItsLineAndMarkAtItsOwnDepthAndNoLineStrikesALabel) {
    // Levels too close for their labels: above the ground, at 0.17 m, at 4.80 m and 4.95 m;
    // and one well apart at 8.00 m.
    LogContent content = Crowded();
    content.host.water = {{-6000, u"2018-08-01"},
                          {17000, u"2018-07-31"},
                          {480000, u"2018-08-02"},
                          {495000, u"2018-08-03"},
                          {800000, u""}};
    const LogPages log = LayOutLog(content, Settings(100), Measure);
    const auto& water = *FindPlaced(log, HostColumnType::Groundwater);
    std::vector<LogMark> lines;  // the ▽ of a level at the ground stands over the body
    std::copy_if(log.pages[0].marks.begin(), log.pages[0].marks.end(), std::back_inserter(lines),
                 [&](const LogMark& mark) {
                     return mark.kind == MarkKind::Line && mark.x >= water.x &&
                            mark.x <= water.x + water.width;
                 });
    for (const ScaledDepth depth : {0, 17000, 480000, 495000, 800000}) {
        const std::int32_t y = log.YOf(depth, 0);
        // A piece of the level's line across the column, and the ▽'s point on it.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const LogMark& line) {
            return line.y == y && line.y2 == y && line.x == water.x;
        })) << depth;
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const LogMark& line) {
            return line.y2 == y && line.x2 > water.x && line.y < y;
        })) << depth;
    }
    EXPECT_EQ(
        TextsIn(log, log.pages[0], water),
        (std::vector<std::u16string>{u"-0.06", u"地表上", u"2018-08-01", u"0.17", u"2018-07-31",
                                     u"4.80", u"2018-08-02", u"4.95", u"2018-08-03", u"8.00"}));
    EXPECT_TRUE(LayoutFaults(log).empty());
}

TEST(LogLabels, NotesOfThinLayersAreEachClosedByARuleUnderTheirText) {
    LogContent content = Crowded();
    content.host.notes = {{0, 20000, u"一行目\n二行目\n三行目"},
                          {20000, 30000, u"短い"},
                          {300000, 500000, u"深い記事"}};
    const LogPages log = LayOutLog(content, Settings(100), Measure);
    const auto& notes = *FindPlaced(log, HostColumnType::Notes);
    const auto texts = MarksIn(log, log.pages[0], notes, MarkKind::Text);
    const auto lines = MarksIn(log, log.pages[0], notes, MarkKind::Line);
    ASSERT_EQ(texts.size(), 5u);
    ASSERT_EQ(lines.size(), 3u);
    // The first note runs past its 0.20 m: its rule is under its third line, and the second
    // note starts under that rule; the last note's rule is at its bottom.
    EXPECT_GT(lines[0].y, texts[2].box.y2);
    EXPECT_GT(lines[0].y, log.YOf(20000, 0));
    EXPECT_GT(texts[3].box.y1, lines[0].y);
    EXPECT_GT(lines[1].y, texts[3].box.y2);
    EXPECT_EQ(lines[2].y, log.YOf(500000, 0));
    EXPECT_EQ(texts[4].box.y1, log.YOf(300000, 0) + kGap);
}

TEST(LogLabels, ADeclaredTotalDepthTheLayersRunPastIsMarked) {
    LogContent content = Crowded();
    const ScaledDepth deepest = content.host.layers.back().bottom;
    content.host.declared_depth = deepest - 50000;
    const LogPages log = LayOutLog(content, Settings(100, kA4), Measure);
    std::size_t found = 0;
    for (const auto& page : log.pages) {
        if (!page.marks.empty() && page.top < deepest - 50000 && deepest - 50000 <= page.bottom) {
            const std::int32_t y = log.YOf(deepest - 50000, page.top);
            const auto& soil = *FindPlaced(log, HostColumnType::SoilColumn);
            const auto lines = MarksIn(log, page, soil, MarkKind::Line);
            EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                    [&](const LogMark& line) { return std::abs(line.y - y) < 50; }),
                      2);
            for (const auto& text :
                 TextsIn(log, page, *FindPlaced(log, HostColumnType::SoilName))) {
                found += text.find(u"総掘進長") == 0 ? 1u : 0u;
            }
        }
    }
    EXPECT_GE(found, 1u);
    EXPECT_TRUE(LayoutFaults(log).empty());
    // A declared depth the layers do not pass is not marked.
    content.host.declared_depth = deepest;
    const LogPages agreed = LayOutLog(content, Settings(100, kA4), Measure);
    for (const auto& page : agreed.pages) {
        for (const auto& mark : page.marks) {
            EXPECT_EQ(mark.text.find(u"総掘進長"), std::u16string::npos);
        }
    }
}

}  // namespace
}  // namespace lithonote::host
