// The rock form's core columns, PS検層, 原位置試験 and 掘進月日 on a small fixture: bars scaled
// from 0 to 100 of their columns, each stretch's symbol in its stretch, the steps of the P and S
// waves at their velocities against a round axis, the tests and drilling days at their depths,
// and no text over another, under a line or on a bar.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/log/log_marks.h"
#include "interface/drawing.h"
#include "platform/utf8.h"
#include "tests/host/log_layout_support.h"

namespace lithonote::host {
namespace {

using testing::FindPlaced;
using testing::kA3Landscape;
using testing::kA4;
using testing::LayoutFaults;
using testing::MarksIn;
using testing::Measure;
using testing::Settings;

using T = HostColumnType;

// Replaces, rather than appends to, the stretches of one core column; the slot is found by the
// enum's value, so each call for the same column discards the earlier stretches.
void SetCore(LogContent& content, CoreColumn column, std::vector<IntervalValue> stretches) {
    content.host.core[static_cast<std::size_t>(column)] = std::move(stretches);
}

// Rock-form fixture: topsoil to 1.50 m over sandstone to 10 m (depths scaled so 150000 is 1.50 m),
// with core stretches chosen for the bar, symbol and leader tests below.
LogContent Rock() {
    LogContent content;
    content.title = u"rock.xml";
    content.host.form = LogForm::Rock;
    content.host.layers = {{150000, u"表土", u"", LogPattern::Topsoil},
                           {1000000, u"砂岩", u"", LogPattern::Sandstone}};
    // Full, half, empty and over-100 values: the last, 120, must still draw a bar no longer than
    // the column, as the BarLength cases require.
    SetCore(content, CoreColumn::Recovery,
            {{0, kMetre, u"100"},
             {kMetre, 2 * kMetre, u"50"},
             {2 * kMetre, 3 * kMetre, u"0"},
             {3 * kMetre, 4 * kMetre, u"120"}});
    // Only 0 to 2 m has a value, so the column is empty below 2 m.
    SetCore(content, CoreColumn::MaxLength, {{0, 2 * kMetre, u"35"}});
    SetCore(content, CoreColumn::Rqd, {{0, kMetre, u"25"}, {kMetre, 4 * kMetre, u"80"}});
    // 1.50 to 1.70 m is too thin for its symbol at 1:100.
    SetCore(content, CoreColumn::RockClass,
            {{0, 150000, u"CM"}, {150000, 170000, u"CL"}, {170000, 4 * kMetre, u"CH"}});
    SetCore(content, CoreColumn::Weathering, {{0, 4 * kMetre, u"α"}});
    return content;
}

// Adds P and S steps to the rock fixture; the deepest P step runs to 30 m, past the first A4 page,
// and 1840 is the largest velocity, which sets the axis top to 2000.
LogContent Velocities() {
    LogContent content = Rock();
    content.host.p_waves = {
        {0, 3 * kMetre, 480}, {3 * kMetre, 6 * kMetre, 750}, {6 * kMetre, 30 * kMetre, 1840}};
    content.host.s_waves = {{0, 3 * kMetre, 120}, {3 * kMetre, 30 * kMetre, 320}};
    return content;
}

// Column captions in the order the layout placed them, so tests can compare the whole column order
// at once.
std::vector<std::u16string> Captions(const LogPages& log) {
    std::vector<std::u16string> captions;
    for (const auto& column : log.columns) {
        captions.push_back(column.caption);
    }
    return captions;
}

// Integer midpoint of a box's sides; an odd sum is truncated by the division.
std::int32_t Centre(const Box& box) {
    return (box.x1 + box.x2) / 2;
}

// The text's box in the column, at any height on the page (the heading's too).
std::optional<Box> TextBox(const LogPage& page, const PlacedColumn& column,
                           const std::u16string& text) {
    // First text mark with exactly this text lying wholly within the column's horizontal span; its
    // height is never checked, so heading labels such as "0", "2000" or "Vs" are found too.
    for (const auto& mark : page.marks) {
        if (mark.kind == MarkKind::Text && mark.text == text && mark.box.x1 >= column.x &&
            mark.box.x2 <= column.x + column.width) {
            return mark.box;
        }
    }
    return std::nullopt;
}

// The value's share of 0 to 100 times the width: "12.5" gives 0.125 × 700 = 87.5, expected as 88;
// 120 is held to 700 and -5 to 0, while empty, non-numeric or trailing-garbage text gives no bar
// at all.
TEST(LogCore, BarLengthsAreTheValuesShareOfTheColumnFrom0To100) {
    struct Case {
        std::u16string value;
        std::optional<std::int32_t> length;
    };
    const Case cases[] = {
        {u"100", 700},        {u"50", 350}, {u"0", 0},           {u"12.5", 88},
        {u"120", 700},        {u"-5", 0},   {u"", std::nullopt}, {u"不明", std::nullopt},
        {u"9x", std::nullopt}};
    for (const auto& bar : cases) {
        SCOPED_TRACE(platform::ToUtf8(bar.value));
        EXPECT_EQ(BarLength(bar.value, 100, 700), bar.length);
    }
}

// A level at 0.50 m makes the groundwater column appear, so the core columns can be seen to follow
// it.
TEST(LogCore, CoreColumnsFollowTheWaterInTheFormsOrderForTheRockFormOnly) {
    LogContent content = Rock();
    content.host.water = {{50000, u"2020-10-08"}};
    EXPECT_EQ(
        Captions(LayOutLog(content, {}, Measure)),
        (std::vector<std::u16string>{u"標尺 (m)", u"層厚 (m)", u"深度 (m)", u"柱状図", u"土質区分",
                                     u"孔内水位 (m)\n/測定月日", u"コア\n採取率\n(%)",
                                     u"最大\nコア長\n(cm)", u"RQD (%)", u"岩級\n区分", u"風化"}));
    // The same content in the soil form loses all five core columns.
    content.host.form = LogForm::Soil;
    EXPECT_EQ(Captions(LayOutLog(content, {}, Measure)),
              (std::vector<std::u16string>{u"標尺 (m)", u"層厚 (m)", u"深度 (m)", u"柱状図",
                                           u"土質区分", u"孔内水位 (m)\n/測定月日"}));
}

// Short names, titles and captions with their line breaks removed all select a column, and two
// spellings of one column give it twice; a caption with a space where its break was matches
// nothing and throws.
TEST(LogCore, TheNewColumnsAreChosenByShortNameTitleOrCaptionOnOneLine) {
    EXPECT_EQ(
        ParseColumnList("recovery,コア採取率 (%),最大コア長,岩級区分,Weathering,ps,"
                        "PS検層 (m/s),insitu,掘削工程,age,地層岩体区分"),
        (std::vector<ColumnChoice>{T::CoreRecovery, T::CoreRecovery, T::MaxCoreLength, T::RockClass,
                                   T::Weathering, T::PsLogging, T::PsLogging, T::InSituTests,
                                   T::Drilling, T::GeologicAge, T::Formation}));
    EXPECT_THROW(ParseColumnList("コア 採取率 (%)"), UnknownColumn);
}

// Paper sizes are in hundredths of a millimetre, so the narrow paper is 110 mm wide.
TEST(LogCore, AgesAndFormationsGiveWayOnAPaperTooNarrowForEveryColumnUnlessChosen) {
    LogContent content = Rock();
    content.host.ages = {{0, 150000, u"完新世"}, {150000, 1000000, u"中新世"}};
    content.host.formations = {{150000, 1000000, u"糸生層"}};
    const auto has = [](const LogPages& log, HostColumnType type) {
        return FindPlaced(log, type) != nullptr;
    };
    const LogPages wide = LayOutLog(content, Settings(100, kA3Landscape), Measure);
    EXPECT_TRUE(has(wide, T::GeologicAge) && has(wide, T::Formation));
    // Index 3 follows the scale, thickness and depth columns.
    EXPECT_EQ(Captions(wide)[3], u"地質時代") << "after the depths, before the graphic";
    // Room for the other columns at three quarters of their widths, not for these too.
    const Paper narrow{11000, 29700};
    const LogPages log = LayOutLog(content, Settings(100, narrow), Measure);
    // The optional columns are dropped to make room, while the rock class, a core column, is kept.
    EXPECT_FALSE(has(log, T::GeologicAge) || has(log, T::Formation));
    EXPECT_TRUE(has(log, T::RockClass));
    PageSettings chosen = Settings(100, narrow);
    // Columns listed explicitly may not be dropped, so the same narrow paper now fails to lay out
    // instead of silently losing them.
    chosen.columns = ParseColumnList(
        "scale,thickness,depth,age,formation,graphic,soil,recovery,maxcore,rqd,rockclass,"
        "weathering");
    EXPECT_THROW(LayOutLog(content, chosen, Measure), std::runtime_error);
    // Even on wide paper the soil form shows no age column.
    content.host.form = LogForm::Soil;
    EXPECT_FALSE(has(LayOutLog(content, Settings(100, kA3Landscape), Measure), T::GeologicAge))
        << "the rock form's columns";
}

// Run at 1:100 and 1:200 so the rule clearances hold when stretches are drawn half as tall.
TEST(LogCore, EachStretchHasABarAsLongAsItsValueClearOfItsValueAndRules) {
    for (const std::int32_t scale : {100, 200}) {
        SCOPED_TRACE(scale);
        const LogContent content = Rock();
        const LogPages log = LayOutLog(content, Settings(scale, kA3Landscape), Measure);
        const LogPage& page = log.pages[0];
        const auto& column = *FindPlaced(log, T::CoreRecovery);
        auto fills = MarksIn(log, page, column, MarkKind::Pattern);
        // The next column's bars start at this one's right.
        fills.erase(
            std::remove_if(fills.begin(), fills.end(),
                           [&](const LogMark& fill) { return fill.x >= column.x + column.width; }),
            fills.end());
        const auto texts = MarksIn(log, page, column, MarkKind::Text);
        // YOf maps a depth to a page y, measured here from a page top at depth 0.
        for (const auto& stretch : content.host.Core(CoreColumn::Recovery)) {
            const std::int32_t top = log.YOf(stretch.top, 0);
            const std::int32_t bottom = log.YOf(stretch.bottom, 0);
            std::int32_t longest = 0;
            for (const auto& fill : fills) {
                // Only fills wholly inside the stretch count; each must then sit strictly between
                // its rules, and the longest one's right end, measured from the column's left,
                // must equal the bar length.
                if (fill.y >= top && fill.y2 <= bottom) {
                    EXPECT_GT(fill.y, top) << "clear of the rule over it";
                    EXPECT_LT(fill.y2, bottom) << "clear of the rule under it";
                    longest = std::max(longest, fill.x2 - column.x);
                }
            }
            EXPECT_EQ(longest, *BarLength(stretch.text, 100, column.width));
            const bool printed = std::any_of(texts.begin(), texts.end(), [&](const LogMark& text) {
                return text.text == stretch.text && text.box.y1 > top && text.box.y2 < bottom;
            });
            EXPECT_TRUE(printed) << platform::ToUtf8(stretch.text);
        }
        // No value text may touch any bar, so a value printed beside a bar sits wholly clear of
        // it.
        for (const auto& fill : fills) {
            for (const auto& text : texts) {
                EXPECT_FALSE(text.box.Overlaps({fill.x, fill.y, fill.x2, fill.y2}))
                    << platform::ToUtf8(text.text);
            }
        }
        EXPECT_EQ(LayoutFaults(log), std::vector<std::string>{});
    }
}

// CM and CH fit inside their stretches; CL's 0.20 m stretch is too thin, so its symbol drops below
// 1.70 m on a leader.
TEST(LogCore, EachSymbolStandsInItsStretchOrUnderAThinOneOnALeader) {
    const LogPages log = LayOutLog(Rock(), Settings(100, kA3Landscape), Measure);
    const LogPage& page = log.pages[0];
    const auto& column = *FindPlaced(log, T::RockClass);
    const auto box = [&](const std::u16string& text) { return *TextBox(page, column, text); };
    EXPECT_GT(box(u"CM").y1, log.YOf(0, 0));
    EXPECT_LT(box(u"CM").y2, log.YOf(150000, 0));
    EXPECT_GT(box(u"CH").y1, log.YOf(170000, 0));
    EXPECT_GE(box(u"CL").y1, log.YOf(170000, 0)) << "under its stretch";
    std::vector<std::int32_t> rules;
    bool leader = false;
    for (const auto& line : MarksIn(log, page, column, MarkKind::Line)) {
        // Rules are horizontal lines starting at the column's left side; one must lie at each
        // stretch bottom.
        if (line.y == line.y2 && line.x == column.x) {
            rules.push_back(line.y);
        }
        // The leader is recognised by ending at the thin stretch's middle, the integer midpoint of
        // 1.50 m and 1.70 m on the page.
        leader = leader || (line.y2 == (log.YOf(150000, 0) + log.YOf(170000, 0)) / 2);
    }
    for (const ScaledDepth bottom : {150000, 170000, 400000}) {
        EXPECT_NE(std::find(rules.begin(), rules.end(), log.YOf(bottom, 0)), rules.end()) << bottom;
    }
    EXPECT_TRUE(leader) << "a leader to the thin stretch's middle";
    EXPECT_EQ(LayoutFaults(log), std::vector<std::string>{});
}

// A label is 1.25 mm for each of its characters, so "2000" needs 500 units.
TEST(LogCore, TheVelocityAxisEndsAtTheLeastRoundFigureItsLabelsLeaveRoomFor) {
    const auto label = [](std::int32_t value) {
        return static_cast<std::int32_t>(platform::FromUtf8(std::to_string(value)).size()) * 125;
    };
    struct Case {
        std::int32_t largest;
        std::int32_t width;
        VelocityAxis axis;
    };
    // For 1840 in 1600: a step of 500 puts ticks 1600 × 500 / 2000 = 400 apart, under the 500
    // "2000" needs, so the step grows to 1000; for 2300 in 2000 the top becomes 3000 with ticks
    // about 666 apart, and a largest of 0 still yields a top of 1.
    const Case cases[] = {
        {1840, 1600, {2000, 1000}},  // 500 apart leaves 4 mm for "2000": too little
        {1840, 4000, {2000, 500}},  {4000, 1600, {4000, 2000}}, {300, 1600, {300, 100}},
        {2300, 2000, {3000, 1000}}, {0, 1600, {1, 1}},          {5400, 300, {10000, 10000}},
    };
    for (const auto& axis : cases) {
        SCOPED_TRACE(std::to_string(axis.largest) + " in " + std::to_string(axis.width));
        const VelocityAxis found = VelocityAxisFor(axis.largest, axis.width, label);
        EXPECT_EQ(found.top, axis.axis.top);
        EXPECT_EQ(found.step, axis.axis.step);
    }
}

// The plot's x of a velocity, from the axis (where the heading's 0 starts, a gap right of it) and
// the axis's top.
struct AxisOnPage {
    // Page x of velocity 0: the left of the heading's "0" minus kGap.
    std::int32_t zero;
    // Page x of the axis top: the centre of its label.
    std::int32_t top_x;
    std::int32_t top;
    // Linear and truncating: with zero 1000, top_x 3000 and top 2000, velocity 480 maps to 1000 +
    // 2000 × 480 / 2000 = 1480.
    std::int32_t X(std::int32_t v) const { return zero + (top_x - zero) * v / top; }
};

TEST(LogCore, PAndSStepsArePlottedAtTheirVelocitiesPSolidAndSDashed) {
    const LogPages log = LayOutLog(Velocities(), Settings(100, kA4), Measure);
    // At 1:100 an A4 page holds 23 m, so the 30 m P step forces a second page.
    ASSERT_EQ(log.pages.size(), 2u) << "30 m on pages of 23 m";
    const auto& column = *FindPlaced(log, T::PsLogging);
    const auto zero = TextBox(log.pages[0], column, u"0");
    const auto top = TextBox(log.pages[0], column, u"2000");
    ASSERT_TRUE(zero && top) << "an axis from 0 to 2000";
    const AxisOnPage axis{zero->x1 - kGap, Centre(*top), 2000};
    const auto lines = [&](std::size_t page, std::int32_t x) {
        std::vector<LogMark> found;
        for (const auto& line : MarksIn(log, log.pages[page], column, MarkKind::Line)) {
            // Vertical lines within one unit of the expected x, allowing for rounding between the
            // layout and AxisOnPage::X.
            if (line.x == line.x2 && std::abs(line.x - x) <= 1) {
                found.push_back(line);
            }
        }
        return found;
    };
    const std::int32_t y3 = log.YOf(3 * kMetre, 0);
    const auto p = lines(0, axis.X(480));
    // A solid step is a single line from the body's top to 3 m.
    ASSERT_EQ(p.size(), 1u) << "solid";
    EXPECT_EQ(std::pair(p[0].y, p[0].y2), std::pair(log.body_top, y3));
    const auto s = lines(0, axis.X(120));
    // A dashed step is many pieces, each under 200 units and all within the step's depths.
    ASSERT_GT(s.size(), 5u) << "dashed";
    for (const auto& dash : s) {
        EXPECT_GE(dash.y, log.body_top);
        EXPECT_LE(dash.y2, y3);
        EXPECT_LT(dash.y2 - dash.y, 200);
    }
    const auto joins = MarksIn(log, log.pages[0], column, MarkKind::Line);
    // A horizontal line at 3 m joins the 480 step to the 750 step.
    EXPECT_TRUE(std::any_of(joins.begin(), joins.end(), [&](const LogMark& line) {
        return line.y == y3 && line.y2 == y3 && line.x == axis.X(480) && line.x2 == axis.X(750);
    })) << "the steps joined where they meet";
    // The last P step goes on over the page's end, from the next page's top.
    const auto next = lines(1, axis.X(1840));
    ASSERT_EQ(next.size(), 1u);
    // On the second page the step restarts at the body's top and ends at 30 m, measured from that
    // page's top.
    EXPECT_EQ(std::pair(next[0].y, next[0].y2),
              std::pair(log.body_top, log.YOf(30 * kMetre, log.pages[1].top)));
    EXPECT_EQ(LayoutFaults(log), std::vector<std::string>{});
}

// Run at two scales so the thin steps at 1:200 still hold their values.
TEST(LogCore, EachStepsVelocityIsPrintedInItsStepVpLeftOfVs) {
    for (const std::int32_t scale : {100, 200}) {
        SCOPED_TRACE(scale);
        const LogContent content = Velocities();
        const LogPages log = LayOutLog(content, Settings(scale, kA4), Measure);
        const auto& column = *FindPlaced(log, T::PsLogging);
        const LogPage& page = log.pages[0];
        const Box vs = *TextBox(page, column, u"Vs");
        for (const auto* waves : {&content.host.p_waves, &content.host.s_waves}) {
            for (const auto& step : *waves) {
                const auto text = Decimal(step.velocity);
                const auto found = MarksIn(log, page, column, MarkKind::Text);
                const auto value = std::find_if(found.begin(), found.end(),
                                                [&](const LogMark& m) { return m.text == text; });
                ASSERT_NE(value, found.end()) << step.velocity;
                EXPECT_GT(value->box.y1, log.YOf(step.top, 0));
                // A step running past the page is held to the page's bottom before the check.
                EXPECT_LT(value->box.y2, log.YOf(std::min(step.bottom, page.bottom), 0));
                // P velocities stand left of the "Vs" heading and S velocities do not.
                EXPECT_EQ(Centre(value->box) < vs.x1, waves == &content.host.p_waves);
            }
        }
        EXPECT_EQ(LayoutFaults(log), std::vector<std::string>{});
    }
}

TEST(LogCore, DrillingDaysArePrintedAsMonthAndDay) {
    // Full dates drop the year and leading zeros; a date without a day is shown unchanged, and
    // empty stays empty.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"2017-11-10", u"11/10"}, {u"2018-07-03", u"7/3"}, {u"1981-10", u"1981-10"}, {u"", u""}};
    for (const auto& [date, shown] : cases) {
        EXPECT_EQ(MonthDay(date), shown) << platform::ToUtf8(date);
    }
}

// Tests are one range, 2.5 to 3.5 m, and one point at 5.0 m; the drilling entries hold a day, a
// depth and a casing shoe at 2.0 m and 3.0 m.
TEST(LogCore, InSituTestsAndDrillingDaysStandAtTheirDepthsAndTheCasingRunsToItsShoe) {
    LogContent content = Rock();
    content.host.other_tests = {{250000, 350000, u"透水試験 k=1.2E-05 m/s"},
                                {500000, 500000, u"載荷試験"}};
    content.host.drilling = {{u"2017-11-10", 450000, 200000}, {u"2017-11-13", 1000000, 300000}};
    const LogPages log = LayOutLog(content, Settings(100, kA3Landscape), Measure);
    const LogPage& page = log.pages[0];
    const auto& tests = *FindPlaced(log, T::InSituTests);
    const auto texts = MarksIn(log, page, tests, MarkKind::Text);
    ASSERT_GE(texts.size(), 2u);
    // Every text but the last is a line of the range test, wrapped, and must stay between its
    // depths.
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
        EXPECT_GT(texts[i].box.y1, log.YOf(250000, 0));
        EXPECT_LT(texts[i].box.y2, log.YOf(350000, 0));
    }
    EXPECT_EQ(texts.back().text, u"載荷試験");
    // A point test's text is centred across its depth rather than placed below it.
    EXPECT_LT(texts.back().box.y1, log.YOf(500000, 0));
    EXPECT_GT(texts.back().box.y2, log.YOf(500000, 0));
    const auto& drilling = *FindPlaced(log, T::Drilling);
    for (const auto& [day, depth] : {std::pair{u"11/10", 450000}, std::pair{u"11/13", 1000000}}) {
        const Box box = *TextBox(page, drilling, day);
        // Each day's label sits kGap above its depth's line, to within a unit of rounding.
        EXPECT_NEAR(box.y2 + kGap, log.YOf(depth, 0), 1) << "over its line";
    }
    const auto lines = MarksIn(log, page, drilling, MarkKind::Line);
    // Only vertical lines running from the body's top to the deepest shoe, 3.0 m, are counted.
    const auto casing = std::count_if(lines.begin(), lines.end(), [&](const LogMark& line) {
        return line.x == line.x2 && line.y == log.body_top && line.y2 == log.YOf(300000, 0);
    });
    EXPECT_EQ(casing, 2) << "a double line to the deepest shoe";
    EXPECT_EQ(LayoutFaults(log), std::vector<std::string>{});
}

}  // namespace
}  // namespace lithonote::host
