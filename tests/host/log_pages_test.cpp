// The layout of a log on a small fixture: layers at the heights the scale gives, N plotted
// where it belongs, pages that break where the paper ends and carry the depths on.
#include "host/log/log_pages.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "interface/drawing.h"

namespace lithonote::host {
namespace {

constexpr ScaledDepth kMetre = 100000;

LogContent Fixture() {
    LogContent content;
    content.title = u"fixture.xml";
    content.host.title = {u"No.1", u"福井県", u"2020-08-06"};
    content.host.layers = {{150000, u"砂", u"S", LogPattern::Sand},
                           {420000, u"粘土", u"CH", LogPattern::Clay},
                           {3050000, u"凝灰岩", u"Tf", LogPattern::Pyroclastic}};
    content.host.tests = {{115000, 10, 30}, {315000, 50, 15}, {2515000, 30, 30}};
    content.host.water = {{160000, u"2020-10-08"}};
    // Six lines from 20.5 m: the last ones cannot fit above 21 m on the first A4 page.
    content.host.notes = {{0, 150000, u"表土"}, {2050000, 2200000, u"一\n二\n三\n四\n五\n六"}};
    content.text_rows = {{200000, u"A"}, {500000, u"B"}};
    content.text_caption = u"判定";
    content.text_width = 600;
    content.insert_position = static_cast<std::int32_t>(HostColumnType::SoilColumn);
    content.viewer_legend = true;
    content.viewer_legend_width = 3000;
    content.viewer_legend_height = 1200;
    return content;
}

std::int32_t Measure(const std::u16string& text, std::int32_t points) {
    return static_cast<std::int32_t>(text.size()) * points * 35;
}

const PlacedColumn& ColumnOf(const LogPages& log, HostColumnType type) {
    return *std::find_if(log.columns.begin(), log.columns.end(),
                         [&](const PlacedColumn& column) { return column.type == type; });
}

// The marks of one kind in the column's body.
std::vector<LogMark> MarksIn(const LogPages& log, const LogPage& page, const PlacedColumn& column,
                             MarkKind kind) {
    std::vector<LogMark> marks;
    for (const auto& mark : page.marks) {
        if (mark.kind == kind && mark.x >= column.x && mark.x <= column.x + column.width &&
            mark.y >= log.body_top && mark.y <= page.body_bottom &&
            (kind != MarkKind::Line || mark.x2 <= column.x + column.width)) {
            marks.push_back(mark);
        }
    }
    return marks;
}

TEST(LogPages, LayersSitAtTheHeightsOfTheScale) {
    for (const std::int32_t scale : {50, 100, 200}) {
        SCOPED_TRACE(scale);
        const LogPages log = LayOutLog(Fixture(), {scale, std::nullopt, false}, Measure);
        ASSERT_EQ(log.pages.size(), 1u);
        const auto& soil = ColumnOf(log, HostColumnType::SoilColumn);
        std::vector<std::pair<std::int32_t, std::int32_t>> fills;
        for (const auto& mark : MarksIn(log, log.pages[0], soil, MarkKind::Pattern)) {
            fills.emplace_back(mark.y - log.body_top, mark.y2 - log.body_top);
        }
        const std::vector<std::pair<std::int32_t, std::int32_t>> expected{
            {0, 150000 / scale},
            {150000 / scale, 420000 / scale},
            {420000 / scale, 3050000 / scale}};
        EXPECT_EQ(fills, expected);
        std::vector<std::int32_t> boundaries;
        for (const auto& mark : MarksIn(log, log.pages[0], soil, MarkKind::Line)) {
            boundaries.push_back(mark.y - log.body_top);
        }
        EXPECT_EQ(boundaries,
                  (std::vector<std::int32_t>{150000 / scale, 420000 / scale, 3050000 / scale}));
        EXPECT_EQ(log.pages[0].body_bottom - log.body_top, 31 * kMetre / scale);
    }
}

TEST(LogPages, NIsPlottedAtItsTestDepthAndShortTestsArePrintedAsBlowsOverPenetration) {
    const LogPages log = LayOutLog(Fixture(), {100, std::nullopt, false}, Measure);
    const auto& n = ColumnOf(log, HostColumnType::NValue);
    const std::int32_t left = n.x + 1100 + 200;
    const std::int32_t width = n.width - 1100 - 400;
    std::vector<std::pair<std::int32_t, std::int32_t>> points;
    for (const auto& mark : MarksIn(log, log.pages[0], n, MarkKind::Dot)) {
        points.emplace_back(mark.x, mark.y - log.body_top);
    }
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected{
        {left + 10 * width / 50, 1150}, {left + width, 3150}, {left + 30 * width / 50, 25150}};
    EXPECT_EQ(points, expected);
    std::vector<std::u16string> labels;
    for (const auto& mark : MarksIn(log, log.pages[0], n, MarkKind::Text)) {
        if (mark.y > log.body_top) {
            labels.push_back(mark.text);
        }
    }
    EXPECT_EQ(labels, (std::vector<std::u16string>{u"10", u"50/15", u"30"}));
}

TEST(LogPages, PagesBreakWhereThePaperEndsAndCarryTheDepthsOn) {
    const LogPages log = LayOutLog(Fixture(), {100, Paper{21000, 29700}, false}, Measure);
    // Under the title block (two lines) and the header, and over the soil legend and the page
    // number, an A4 page holds 21 m at 1:100.
    ASSERT_EQ(log.pages.size(), 2u);
    EXPECT_EQ(log.pages[0].top, 0);
    EXPECT_EQ(log.pages[0].bottom, 21 * kMetre);
    EXPECT_EQ(log.pages[1].top, 21 * kMetre);
    EXPECT_EQ(log.pages[1].bottom, 31 * kMetre);
    EXPECT_EQ(log.pages[1].body_bottom, log.body_top + 10000);

    // The rock runs over the break: filled to the first page's end and from the second's top.
    const auto& soil = ColumnOf(log, HostColumnType::SoilColumn);
    const auto first = MarksIn(log, log.pages[0], soil, MarkKind::Pattern);
    const auto second = MarksIn(log, log.pages[1], soil, MarkKind::Pattern);
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first.back().y2, log.pages[0].body_bottom);
    EXPECT_EQ(second[0].y, log.body_top);
    EXPECT_EQ(second[0].y2, log.body_top + (3050000 - 2100000) / 100);
    // The 25.15 m test is on the second page, 4.15 m under its top.
    const auto dots =
        MarksIn(log, log.pages[1], ColumnOf(log, HostColumnType::NValue), MarkKind::Dot);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].y, log.body_top + 4150);
    // The second page's scale starts with its top depth.
    const auto scale_texts =
        MarksIn(log, log.pages[1], ColumnOf(log, HostColumnType::DepthScale), MarkKind::Text);
    const auto top_label = std::find_if(scale_texts.begin(), scale_texts.end(),
                                        [&](const LogMark& mark) { return mark.text == u"21"; });
    ASSERT_NE(top_label, scale_texts.end());
    EXPECT_LT(top_label->y, log.body_top + 300);

    // Each page has the headers, the title block and its number.
    for (std::size_t index = 0; index < 2; ++index) {
        const auto& marks = log.pages[index].marks;
        const auto has = [&](const std::u16string& text) {
            return std::any_of(marks.begin(), marks.end(),
                               [&](const LogMark& mark) { return mark.text == text; });
        };
        EXPECT_TRUE(has(u"柱状図"));
        EXPECT_TRUE(has(u"fixture.xml"));
        EXPECT_TRUE(has(index == 0 ? u"1 / 2" : u"2 / 2"));
    }
    // The legends go under the log's end on the last page.
    EXPECT_FALSE(log.pages[0].viewer_legend);
    EXPECT_TRUE(log.pages[1].viewer_legend);
    EXPECT_GT(log.legend_y, log.pages[1].body_bottom);
}

TEST(LogPages, NoTextCrossesAPageEdge) {
    const LogPages log = LayOutLog(Fixture(), {100, Paper{21000, 29700}, false}, Measure);
    const auto& notes = ColumnOf(log, HostColumnType::Notes);
    std::vector<std::u16string> first_page_lines, second_page_lines;
    for (std::size_t index = 0; index < log.pages.size(); ++index) {
        const LogPage& page = log.pages[index];
        for (const auto& mark : page.marks) {
            if ((mark.kind != MarkKind::Text && mark.kind != MarkKind::CellText) ||
                mark.y < log.body_top || mark.y > page.body_bottom) {
                continue;  // the title, headers, legends and page number
            }
            const std::int32_t height = mark.points * 3528 / 100 * 6 / 5;
            const bool top_anchored = mark.anchor == kAnchorTopLeft;
            const std::int32_t top = top_anchored ? mark.y : mark.y - height / 2;
            EXPECT_GE(top, log.body_top) << "page " << index;
            EXPECT_LE(top + height, page.body_bottom) << "page " << index;
            if (mark.x > notes.x && mark.x < notes.x + notes.width && top_anchored) {
                (index == 0 ? first_page_lines : second_page_lines).push_back(mark.text);
            }
        }
    }
    // The note at 20.5 m runs on at the second page's top.
    ASSERT_FALSE(second_page_lines.empty());
    EXPECT_EQ(second_page_lines.back(), u"六");
    EXPECT_EQ(first_page_lines.size() + second_page_lines.size(), 7u);
}

TEST(LogPages, TheTextColumnFollowsTheChosenColumnAndAFileWithoutDataKeepsTheSmallLog) {
    LogContent content = Fixture();
    content.insert_position = static_cast<std::int32_t>(HostColumnType::SoilName);
    const LogPages log = LayOutLog(content, {}, Measure);
    const auto text = std::find_if(log.columns.begin(), log.columns.end(),
                                   [](const PlacedColumn& column) { return !column.type; });
    ASSERT_NE(text, log.columns.begin());
    EXPECT_EQ(std::prev(text)->type, HostColumnType::SoilName);

    content.host = {};
    const LogPages small = LayOutLog(content, {}, Measure);
    std::vector<std::u16string> captions;
    for (const auto& column : small.columns) {
        captions.push_back(column.caption);
    }
    EXPECT_EQ(captions,
              (std::vector<std::u16string>{u"標尺", u"深度", u"柱状図", u"記事", u"判定"}));
}

TEST(LogPages, ALevelAboveTheGroundIsMarkedAtTheTopAndLeavesThePagesAsTheyWere) {
    LogContent content = Fixture();
    const PageSettings a4{100, Paper{21000, 29700}, false};
    const LogPages before = LayOutLog(content, a4, Measure);
    content.host.water.push_back({-15000, u"2018-08-01"});
    const LogPages log = LayOutLog(content, a4, Measure);
    ASSERT_EQ(log.pages.size(), before.pages.size());
    for (std::size_t index = 0; index < log.pages.size(); ++index) {
        EXPECT_EQ(log.pages[index].top, before.pages[index].top);
        EXPECT_EQ(log.pages[index].bottom, before.pages[index].bottom);
    }
    EXPECT_EQ(log.body_top, before.body_top);
    // The mark is at the top with its depth and its day under it, the level at 1.60 m below
    // both; the second page has no level.
    const auto& water = ColumnOf(log, HostColumnType::Groundwater);
    const auto texts = MarksIn(log, log.pages[0], water, MarkKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, u"▽-0.15");
    EXPECT_EQ(texts[1].text, u"▽1.60");
    const std::int32_t height = texts[0].points * 3528 / 100 * 6 / 5;
    EXPECT_EQ(texts[0].y, log.body_top + height / 2);
    const auto days = MarksIn(log, log.pages[0], water, MarkKind::CellText);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].text, u"2018-08-01");
    EXPECT_GT(days[0].y, texts[0].y);
    EXPECT_LT(days[0].y, texts[1].y);
    // Only the level under the ground has a line: the top is the ground's.
    const auto lines = MarksIn(log, log.pages[0], water, MarkKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].y, log.body_top + 1600);
    EXPECT_TRUE(MarksIn(log, log.pages[1], water, MarkKind::Text).empty());
}

TEST(LogPages, ALevelLineNeverStrikesThroughALevelsText) {
    // Levels too close for their texts: above the ground, at 0.17 m (under the text at the top),
    // at 4.80 m and 4.95 m (under the day of 4.80 m); and one well apart at 8.00 m.
    LogContent content = Fixture();
    content.host.water = {{-6000, u"2018-08-01"},
                          {17000, u"2018-07-31"},
                          {480000, u"2018-08-02"},
                          {495000, u"2018-08-03"},
                          {800000, u""}};
    const LogPages log = LayOutLog(content, {}, Measure);
    const auto& water = ColumnOf(log, HostColumnType::Groundwater);
    std::vector<std::pair<std::int32_t, std::int32_t>> texts;  // top and bottom of each
    for (const auto& mark : log.pages[0].marks) {
        if ((mark.kind == MarkKind::Text || mark.kind == MarkKind::CellText) && mark.x >= water.x &&
            mark.x <= water.x + water.width && mark.y > log.body_top) {
            const std::int32_t height = mark.points * 3528 / 100 * 6 / 5;
            texts.emplace_back(mark.y - height / 2, mark.y + height / 2);
        }
    }
    ASSERT_EQ(texts.size(), 9u);
    std::vector<std::int32_t> drawn;
    for (const auto& line : MarksIn(log, log.pages[0], water, MarkKind::Line)) {
        drawn.push_back(line.y - log.body_top);
        for (const auto& [top, bottom] : texts) {
            EXPECT_FALSE(line.y > top && line.y < bottom) << "line at " << line.y;
        }
    }
    EXPECT_EQ(drawn, (std::vector<std::int32_t>{4800, 8000}));
}

TEST(LogPages, RefusesAPaperTooNarrowForTheLog) {
    EXPECT_THROW(LayOutLog(Fixture(), {100, Paper{12000, 29700}, false}, Measure),
                 std::runtime_error);
}

}  // namespace
}  // namespace lithonote::host
