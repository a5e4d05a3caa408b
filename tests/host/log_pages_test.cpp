// The layout of a log on a small fixture: layers at the heights the scale gives, N plotted
// where it belongs, pages that break where the paper ends and carry the depths on, the columns
// that have data in the order the log or --columns gives, widths from the paper, the header.
#include "host/log/log_pages.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "interface/drawing.h"
#include "platform/utf8.h"
#include "tests/host/log_layout_support.h"

namespace lithonote::host {
namespace {

using namespace testing;

LogContent Fixture() {
    LogContent content;
    content.title = u"fixture.xml";
    content.host.title = {u"No.1", u"福井県", u"2020-08-06"};
    content.host.layers = {{150000, u"砂", u"S", LogPattern::Sand},
                           {420000, u"粘土", u"CH", LogPattern::Clay},
                           {3050000, u"凝灰岩", u"Tf", LogPattern::Pyroclastic}};
    content.host.tests = {{115000, 10, 30}, {315000, 50, 15}, {2515000, 30, 30}};
    content.host.water = {{160000, u"2020-10-08"}};
    // Six lines from 20.5 m: the last ones cannot fit above 22 m on the first A4 page.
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

const PlacedColumn& ColumnOf(const LogPages& log, HostColumnType type) {
    return *FindPlaced(log, type);
}

std::vector<std::u16string> Captions(const LogPages& log) {
    std::vector<std::u16string> captions;
    for (const auto& column : log.columns) {
        captions.push_back(column.caption);
    }
    return captions;
}

bool Has(const LogPage& page, const std::u16string& text) {
    return std::any_of(page.marks.begin(), page.marks.end(),
                       [&](const LogMark& mark) { return mark.text == text; });
}

TEST(LogPages, LayersSitAtTheHeightsOfTheScale) {
    for (const std::int32_t scale : {50, 100, 200}) {
        SCOPED_TRACE(scale);
        const LogPages log = LayOutLog(Fixture(), Settings(scale), Measure);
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

TEST(LogPages, NIsPlottedAtItsTestDepthBesideTheTestsRowOfDepthStepsAndTotals) {
    const LogPages log = LayOutLog(Fixture(), Settings(100), Measure);
    const auto& n = ColumnOf(log, HostColumnType::NValue);
    // 深度 as wide as "00.00", the steps as their heading 10cm毎打撃回数 and the totals as theirs,
    // 打撃回数, with their margins; then the plot between insets of 1.5 mm.
    const std::int32_t left = n.x + (Measure(u"00.00", 7) + 100) +
                              3 * ((Measure(u"10cm毎打撃回数", 7) + 50) / 3 + 1) +
                              (Measure(u"打撃回数", 7) + 50) + 150;
    const std::int32_t width = n.x + n.width - 150 - left;
    std::vector<std::pair<std::int32_t, std::int32_t>> points;
    for (const auto& mark : MarksIn(log, log.pages[0], n, MarkKind::Dot)) {
        points.emplace_back(mark.x, mark.y - log.body_top);
    }
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected{
        {left + 10 * width / 50, 1150}, {left + width, 3150}, {left + 30 * width / 50, 25150}};
    EXPECT_EQ(points, expected);
    // The fixture's tests record no steps: their cells stay blank.
    EXPECT_EQ(
        TextsIn(log, log.pages[0], n),
        (std::vector<std::u16string>{u"1.15", u"10/30", u"3.15", u"50/15", u"25.15", u"30/30"}));
    // 50 blows over 15 cm is N 100: drawn at the plot's edge with an arrow pointing on.
    const auto lines = MarksIn(log, log.pages[0], n, MarkKind::Line);
    const auto from_edge = [&](std::int32_t y) {
        return std::count_if(lines.begin(), lines.end(), [&](const LogMark& line) {
            return line.x == left + width && line.y == log.body_top + y && line.x2 > line.x &&
                   line.y2 == line.y;
        });
    };
    EXPECT_EQ(from_edge(3150), 1);
    EXPECT_EQ(from_edge(1150), 0);
}

TEST(LogPages, PagesBreakWhereThePaperEndsAndCarryTheDepthsOn) {
    const LogPages log = LayOutLog(Fixture(), Settings(100, kA4), Measure);
    // Under the heading, the header block and the columns' heads (the viewer's column's among
    // them), and over the soil legend, an A4 page holds 22 m at 1:100.
    ASSERT_EQ(log.pages.size(), 2u);
    EXPECT_EQ(log.page_depth, 22 * kMetre);
    EXPECT_EQ(log.pages[0].top, 0);
    EXPECT_EQ(log.pages[0].bottom, 22 * kMetre);
    EXPECT_EQ(log.pages[1].top, 22 * kMetre);
    EXPECT_EQ(log.pages[1].bottom, 31 * kMetre);
    EXPECT_EQ(log.pages[1].body_bottom, log.body_top + 9000);

    // The rock runs over the break: filled to the first page's end and from the second's top.
    const auto& soil = ColumnOf(log, HostColumnType::SoilColumn);
    const auto first = MarksIn(log, log.pages[0], soil, MarkKind::Pattern);
    const auto second = MarksIn(log, log.pages[1], soil, MarkKind::Pattern);
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first.back().y2, log.pages[0].body_bottom);
    EXPECT_EQ(second[0].y, log.body_top);
    EXPECT_EQ(second[0].y2, log.body_top + (3050000 - 2200000) / 100);
    // The 25.15 m test is on the second page, 3.15 m under its top.
    const auto dots =
        MarksIn(log, log.pages[1], ColumnOf(log, HostColumnType::NValue), MarkKind::Dot);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].y, log.body_top + 3150);
    // The second page's scale starts with its top depth.
    const auto scale_texts =
        MarksIn(log, log.pages[1], ColumnOf(log, HostColumnType::DepthScale), MarkKind::Text);
    ASSERT_FALSE(scale_texts.empty());
    EXPECT_EQ(scale_texts.back().text, u"22");
    EXPECT_EQ(scale_texts.back().box.y1, log.body_top);

    // Each page has the heads, the header block, the file's name and its number.
    for (std::size_t index = 0; index < 2; ++index) {
        const LogPage& page = log.pages[index];
        EXPECT_TRUE(Has(page, u"柱状図"));
        EXPECT_TRUE(Has(page, u"ボーリング名"));
        EXPECT_TRUE(Has(page, u"No.1"));
        EXPECT_TRUE(Has(page, u"fixture.xml"));
        EXPECT_TRUE(Has(page, index == 0 ? u"1 / 2" : u"2 / 2"));
    }
    // The legends go under the log's end on the last page.
    EXPECT_FALSE(log.pages[0].viewer_legend);
    EXPECT_TRUE(log.pages[1].viewer_legend);
    EXPECT_GT(log.legend_y, log.pages[1].body_bottom);
}

TEST(LogPages, NoTextCrossesAPageEdge) {
    const LogPages log = LayOutLog(Fixture(), Settings(100, kA4), Measure);
    const auto& notes = ColumnOf(log, HostColumnType::Notes);
    std::vector<std::u16string> first_page_lines, second_page_lines;
    for (std::size_t index = 0; index < log.pages.size(); ++index) {
        const LogPage& page = log.pages[index];
        for (const auto& mark : page.marks) {
            if (mark.kind != MarkKind::Text || mark.y < log.body_top || mark.y > page.body_bottom) {
                continue;  // the heading, the header block, the heads, legends and page number
            }
            EXPECT_GE(mark.box.y1, log.body_top) << "page " << index;
            EXPECT_LE(mark.box.y2, page.body_bottom) << "page " << index;
            if (mark.x > notes.x && mark.x < notes.x + notes.width) {
                (index == 0 ? first_page_lines : second_page_lines).push_back(mark.text);
            }
        }
    }
    // The note at 20.5 m runs on at the second page's top.
    ASSERT_FALSE(second_page_lines.empty());
    EXPECT_EQ(second_page_lines.back(), u"六");
    EXPECT_EQ(first_page_lines.size() + second_page_lines.size(), 7u);
}

TEST(LogPages, TheTextColumnFollowsTheChosenColumnAndAFileWithoutDataHasNoEmptyColumns) {
    LogContent content = Fixture();
    content.insert_position = static_cast<std::int32_t>(HostColumnType::SoilName);
    const LogPages log = LayOutLog(content, {}, Measure);
    const PlacedColumn* text = log.TextColumn();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::prev(text)->type, HostColumnType::SoilName);

    content.host = {};
    EXPECT_EQ(Captions(LayOutLog(content, {}, Measure)),
              (std::vector<std::u16string>{u"標尺 (m)", u"深度 (m)", u"判定"}));
    // An add-on's column without rows is left out, and the viewer is not asked for its header.
    content.text_rows.clear();
    const LogPages empty = LayOutLog(content, {}, Measure);
    EXPECT_EQ(Captions(empty), (std::vector<std::u16string>{u"標尺 (m)"}));
    EXPECT_EQ(empty.TextColumn(), nullptr);
}

TEST(LogPages, ColumnsComeInTheEngineersOrderAndThoseWithoutDataAreLeftOut) {
    LogContent content = Fixture();
    content.host.collar_elevation = 1235000;
    EXPECT_EQ(Captions(LayOutLog(content, {}, Measure)),
              (std::vector<std::u16string>{u"標尺 (m)", u"標高 (m)", u"層厚 (m)", u"深度 (m)",
                                           u"柱状図", u"判定", u"土質区分", u"記事",
                                           u"孔内水位 (m)\n/測定月日", u"標準貫入試験"}));
    // No N panel without tests, no water column without levels, no elevations without the
    // collar's.
    content.host.tests.clear();
    content.host.water.clear();
    content.host.collar_elevation.reset();
    EXPECT_EQ(Captions(LayOutLog(content, {}, Measure)),
              (std::vector<std::u16string>{u"標尺 (m)", u"層厚 (m)", u"深度 (m)", u"柱状図",
                                           u"判定", u"土質区分", u"記事"}));
}

TEST(LogPages, ElevationsAndThicknessesAreTheLayersOwn) {
    LogContent content = Fixture();
    content.host.collar_elevation = 1235000;  // 12.35 m
    const LogPages log = LayOutLog(content, {}, Measure);
    EXPECT_EQ(TextsIn(log, log.pages[0], ColumnOf(log, HostColumnType::Elevation)),
              (std::vector<std::u16string>{u"10.85", u"8.15", u"-18.15"}));
    EXPECT_EQ(TextsIn(log, log.pages[0], ColumnOf(log, HostColumnType::Thickness)),
              (std::vector<std::u16string>{u"1.50", u"2.70", u"26.30"}));
}

TEST(LogPages, ColumnsChosenByNameComeInTheOrderGiven) {
    PageSettings settings = Settings(100, kA4);
    settings.columns = ParseColumnList("notes, 標尺 (m),text,土質名,spt,water");
    LogContent content = Fixture();
    content.host.water.clear();  // chosen, but without data: left out all the same
    EXPECT_EQ(
        Captions(LayOutLog(content, settings, Measure)),
        (std::vector<std::u16string>{u"記事", u"標尺 (m)", u"判定", u"土質区分", u"標準貫入試験"}));
    // Unchosen, the viewer's column goes where its insertion position puts it.
    settings.columns = ParseColumnList("scale,graphic,soil");
    EXPECT_EQ(Captions(LayOutLog(content, settings, Measure)),
              (std::vector<std::u16string>{u"標尺 (m)", u"柱状図", u"判定", u"土質区分"}));
}

TEST(LogPages, AnUnknownColumnNameIsRefusedNamingTheChoices) {
    try {
        ParseColumnList("scale,colours");
        FAIL() << "no error";
    } catch (const UnknownColumn& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("'colours'"), std::string::npos) << message;
        for (const char* choice : {"scale (標尺 (m))", "notes (記事)", "spt (標準貫入試験)",
                                   "water (孔内水位 (m) /測定月日)", "text"}) {
            EXPECT_NE(message.find(choice), std::string::npos) << choice;
        }
    }
    EXPECT_THROW(ParseColumnList("scale,,notes"), UnknownColumn);
}

TEST(LogPages, AWiderPaperWidensTheColumnsTheNotesMost) {
    const LogPages a4 = LayOutLog(Fixture(), Settings(100, kA4), Measure);
    const LogPages a3 = LayOutLog(Fixture(), Settings(100, kA3Landscape), Measure);
    for (const LogPages* log : {&a4, &a3}) {
        const auto& last = log->columns.back();
        EXPECT_EQ(last.x + last.width, log->width - 1000) << "the sheet's width is used";
    }
    std::int32_t notes_growth = 0;
    for (std::size_t i = 0; i < a4.columns.size(); ++i) {
        const std::int32_t growth = a3.columns[i].width - a4.columns[i].width;
        EXPECT_GE(growth, 0) << platform::ToUtf8(a4.columns[i].caption);
        if (a4.columns[i].type == HostColumnType::Notes) {
            notes_growth = growth;
        }
    }
    for (std::size_t i = 0; i < a4.columns.size(); ++i) {
        if (a4.columns[i].type != HostColumnType::Notes) {
            EXPECT_LT(a3.columns[i].width - a4.columns[i].width, notes_growth);
        }
    }
}

TEST(LogPages, TheHeaderBlockShowsTheDatasFieldsOrTheTitlesAndWrapsToThePage) {
    LogContent content = Fixture();
    const LogPages from_title = LayOutLog(content, Settings(100, kA4), Measure);
    for (const char16_t* text : {u"ボーリング名", u"No.1", u"調査位置", u"福井県", u"調査期間",
                                 u"2020-08-06", u"縮尺", u"1:100"}) {
        EXPECT_TRUE(Has(from_title.pages[0], text)) << platform::ToUtf8(text);
    }
    content.host.header = {{u"調査名", u"一般県道改良工事に伴う地質調査業務委託"},
                           {u"ボーリング名", u"No.1"},
                           {u"調査位置", std::u16string(60, u'町')}};
    const LogPages log = LayOutLog(content, Settings(100, kA4), Measure);
    EXPECT_TRUE(Has(log.pages[0], u"調査名"));
    EXPECT_TRUE(Has(log.pages[0], u"一般県道改良工事に伴う地質調査業務委託"));
    EXPECT_FALSE(Has(log.pages[0], u"福井県"));
    // A value too long for a row wraps inside its cell; nothing leaves the page's margins.
    for (const auto& mark : log.pages[0].marks) {
        if (mark.kind == MarkKind::Text && mark.box.y2 <= log.header_top) {
            EXPECT_GE(mark.box.x1, 1000);
            EXPECT_LE(mark.box.x2, log.width - 1000);
        }
    }
    EXPECT_GT(log.header_top, from_title.header_top);
    EXPECT_TRUE(LayoutFaults(log).empty());
}

TEST(LogPages, ALevelAboveTheGroundIsShownAtTheTopWithItsValueAndLeavesThePagesAsTheyWere) {
    LogContent content = Fixture();
    const PageSettings a4 = Settings(100, kA4);
    const LogPages before = LayOutLog(content, a4, Measure);
    content.host.water.push_back({-15000, u"2018-08-01"});
    const LogPages log = LayOutLog(content, a4, Measure);
    ASSERT_EQ(log.pages.size(), before.pages.size());
    for (std::size_t index = 0; index < log.pages.size(); ++index) {
        EXPECT_EQ(log.pages[index].top, before.pages[index].top);
        EXPECT_EQ(log.pages[index].bottom, before.pages[index].bottom);
    }
    EXPECT_EQ(log.body_top, before.body_top);
    const auto& water = ColumnOf(log, HostColumnType::Groundwater);
    EXPECT_EQ(
        TextsIn(log, log.pages[0], water),
        (std::vector<std::u16string>{u"-0.15", u"地表上", u"2018-08-01", u"1.60", u"2020-10-08"}));
    const auto texts = MarksIn(log, log.pages[0], water, MarkKind::Text);
    EXPECT_EQ(texts[0].box.y1, log.body_top);
    // The level at 1.60 m sits over its own line, which runs across the column.
    EXPECT_LE(texts[4].box.y2, log.body_top + 1600);
    const auto lines = MarksIn(log, log.pages[0], water, MarkKind::Line);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const LogMark& line) {
        return line.y == log.body_top + 1600 && line.y2 == line.y &&
               line.x2 == water.x + water.width;
    }));
    EXPECT_TRUE(MarksIn(log, log.pages[1], water, MarkKind::Text).empty());
}

TEST(LogPages, APaperNarrowerThanTheColumnsTakesFromTheNotesFirstThenFromEveryColumnAlike) {
    const LogPages own = LayOutLog(Fixture(), Settings(100, std::nullopt), Measure);
    std::int32_t others = 0;
    for (const auto& column : own.columns) {
        others += column.type == HostColumnType::Notes ? 0 : column.width;
    }
    // Room for the notes at their least (20 mm) and the other columns less a tenth.
    const std::int32_t room = 2000 + others - others / 10;
    const LogPages narrow = LayOutLog(Fixture(), Settings(100, Paper{room + 2000, 29700}), Measure);
    ASSERT_EQ(narrow.columns.size(), own.columns.size());
    const auto& last = narrow.columns.back();
    EXPECT_EQ(last.x + last.width, narrow.width - 1000);
    for (std::size_t i = 0; i < own.columns.size(); ++i) {
        const std::string caption = platform::ToUtf8(own.columns[i].caption);
        if (own.columns[i].type == HostColumnType::Notes) {
            EXPECT_EQ(narrow.columns[i].width, 2000) << caption;
        } else {
            EXPECT_LT(narrow.columns[i].width, own.columns[i].width) << caption;
            EXPECT_GE(narrow.columns[i].width, own.columns[i].width * 3 / 4) << caption;
        }
    }
}

TEST(LogPages, RefusesAPaperTooNarrowForTheLog) {
    EXPECT_THROW(LayOutLog(Fixture(), Settings(100, Paper{12000, 29700}), Measure),
                 std::runtime_error);
}

}  // namespace
}  // namespace lithonote::host
