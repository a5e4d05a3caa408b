// The log's columns beyond the layers and notes: colours, densities, the rock core columns, the
// penetration tests' steps, groundwater kinds, samples, PS logging and the other records, read
// from real files of each version and from small ones that show an edge.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/log/boring_log_data.h"
#include "platform/utf8.h"
#include "tests/host/real_boring.h"

namespace lithonote::host {
namespace {

// Compares the texts and depths of stretches (in metres * 10^5).
struct Stretch {
    // Only the depths and the text of an IntervalValue are kept. The defaulted == then lets whole
    // vectors be compared with EXPECT_EQ.
    ScaledDepth top;
    ScaledDepth bottom;
    std::u16string text;
    bool operator==(const Stretch&) const = default;
};

// gtest calls this by name to print a Stretch in failure messages. The text is turned into UTF-8
// for the stream.
void PrintTo(const Stretch& stretch, std::ostream* os) {
    *os << stretch.top << "-" << stretch.bottom << " " << platform::ToUtf8(stretch.text);
}

// The copy keeps the reader's order, so comparing with a list checks the order and the count as
// well as the values.
std::vector<Stretch> StretchesOf(const std::vector<IntervalValue>& values) {
    std::vector<Stretch> stretches;
    for (const auto& value : values) {
        stretches.push_back({value.top, value.bottom, value.text});
    }
    return stretches;
}

// The stretch of the values that covers a depth, or none.
std::optional<Stretch> At(const std::vector<IntervalValue>& values, ScaledDepth depth) {
    // Each stretch is half-open, so a depth equal to a bottom belongs to the stretch below. The
    // first match wins.
    for (const auto& value : values) {
        if (value.top <= depth && depth < value.bottom) {
            return Stretch{value.top, value.bottom, value.text};
        }
    }
    // No stretch covers the depth, for example above the first stretch or in a gap left by a blank
    // row.
    return std::nullopt;
}

// The reader's kept increments become (blows, penetration) pairs, in cm, in the order the reader
// gives them.
std::vector<std::pair<std::int32_t, std::int32_t>> Steps(const PenetrationTest& test) {
    std::vector<std::pair<std::int32_t, std::int32_t>> steps;
    for (const auto& step : test.increments) {
        steps.emplace_back(step.blows, step.penetration);
    }
    return steps;
}

// The test is found by an exact match on its start depth. Callers assert that the result is not
// null before they dereference it.
const PenetrationTest* TestAt(const BoringLogData& data, ScaledDepth depth) {
    for (const auto& test : data.tests) {
        if (test.depth == depth) {
            return &test;
        }
    }
    return nullptr;
}

TEST(BoringRecords, TenCentimetreStepsOfEachVersion) {
    const struct {
        const char* file;
        ScaledDepth depth;
        // These are the steps the reader keeps, after the blank and 0-for-0 ones are dropped.
        std::vector<std::pair<std::int32_t, std::int32_t>> steps;  // blows, cm
        std::int32_t blows, penetration;
        bool self_sinking;
        std::u16string remark;
    } cases[] = {
        // 2.10: stopped at 50 blows in the second and third steps.
        {"BOREHOLE_K-NET_BED10118000010002.xml", 400000, {{25, 10}, {25, 5}}, 50, 15, false, u""},
        {"BOREHOLE_K-NET_BED10118000010002.xml",
         1215000,
         {{18, 10}, {25, 10}, {7, 2}},
         50,
         22,
         false,
         u""},
        // 3.00: sank 54 cm under the rods' weight, as the remark says; sank 24 cm before the
        // first blow; stopped after one step, the rest written as 0 blows for 0 cm.
        {"BOREHOLE_FUKUI_18000230751502402-BED0001.xml", 100000, {{0, 54}}, 0, 54, true, u"自沈"},
        {"BOREHOLE_FUKUI_18000230751502402-BED0001.xml",
         500000,
         {{0, 24}, {1, 25}},
         1,
         49,
         true,
         u""},
        {"BOREHOLE_FUKUI_18000231451303254-BED0003.xml", 700000, {{50, 1}}, 50, 1, false, u""},
        {"BOREHOLE_FUKUI_18000230651700030-BED0001.xml",
         500000,
         {{50, 0}},
         50,
         0,
         false,
         u"貫入不能"},
        // 4.00: millimetres, 150 of them in the last step; 160 and 170 in two steps.
        {"BOREHOLE_SHIGA_VER4_201835400415-BED0001.xml",
         615000,
         {{1, 10}, {2, 10}, {1, 15}},
         4,
         35,
         false,
         u""},
        {"BOREHOLE_SHIGA_VER4_201835400415-BED0001.xml",
         1115000,
         {{1, 16}, {2, 17}},
         3,
         33,
         false,
         u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.depth));
        // The named file is read in full for each case. Several cases read the same file again.
        const auto data = ReadRealBoring(c.file);
        const PenetrationTest* test = TestAt(data, c.depth);
        // The test must exist at that depth before it is dereferenced below.
        ASSERT_NE(test, nullptr);
        // For 4.00, the steps in millimetres come back in centimetres: 150 mm gives 15, so the
        // total is 10+10+15 = 35. The case at 5 m of the 3.00 file sinks before its first blow. It
        // must set self_sinking even though its remark is empty.
        EXPECT_EQ(Steps(*test), c.steps);
        EXPECT_EQ(test->blows, c.blows);
        EXPECT_EQ(test->penetration, c.penetration);
        EXPECT_EQ(test->self_sinking, c.self_sinking);
        EXPECT_EQ(test->remark, c.remark);
    }
}

// Each record keeps its own boundaries. The colour stretch at 12 m runs from 11.8 to 14.5 m, the
// last layer's bottom in the note rules.
TEST(BoringRecords, ColoursDensitiesAndLayerCodesAtTheirDepths) {
    const auto knet = ReadRealBoring("BOREHOLE_K-NET_BED10118000010002.xml");  // 2.10
    EXPECT_EQ(At(knet.colours, 0), (Stretch{0, 320000, u"茶～緑灰"}));
    EXPECT_EQ(At(knet.colours, 1200000), (Stretch{1180000, 1450000, u"灰～淡青灰"}));
    // The densities above 7.1 m are blank in the file.
    EXPECT_EQ(StretchesOf(knet.densities), (std::vector<Stretch>{{710000, 1180000, u"中ぐらい"}}));
    // The rule depths are ascending and each appears once. The KiK-net file below checks that a
    // depth written twice still gives one rule.
    EXPECT_EQ(knet.note_rules,
              (std::vector<ScaledDepth>{320000, 360000, 710000, 1180000, 1450000}));
    ASSERT_EQ(knet.layers.size(), 5u);
    // The code stays text, so its leading zero survives.
    EXPECT_EQ(knet.layers[0].rock_code, u"09500");
    EXPECT_EQ(knet.layers[0].second_name, u"砂利・礫混りｼﾙﾄ質砂質土 (SF-G)");
    // A layer without a second name gets an empty string, not a copy of the first name.
    EXPECT_EQ(knet.layers[3].second_name, u"");

    const auto rock = ReadRealBoring("BOREHOLE_FUKUI_18000230961802050-BED0002.xml");  // 3.00
    ASSERT_EQ(rock.layers.size(), 2u);
    // This 3.00 layer has a lithology code but an empty rock code. The rock and rock group codes
    // are read only where the file writes them.
    EXPECT_EQ(rock.layers[0].lithology_code, u"599200003");
    EXPECT_EQ(rock.layers[0].rock_code, u"");
    EXPECT_EQ(rock.layers[1].rock_code, u"221112000");
    EXPECT_EQ(rock.layers[1].rock_group_code, u"1");
    // The second layer's pattern group comes out as Volcanic.
    EXPECT_EQ(rock.layers[1].group, LogPattern::Volcanic);

    // 2.10's second rock with its symbol alone; repeated rules drawn once.
    const auto kik = ReadRealBoring("BOREHOLE_KIK-NET_BED10121000020025.xml");
    EXPECT_EQ(kik.layers.back().second_name, u"Cht");
    EXPECT_EQ(kik.note_rules, (std::vector<ScaledDepth>{1800000, 5080000, 9220000, 10550000}));

    // 4.00 words the states its own way.
    const auto shiga = ReadRealBoring("BOREHOLE_SHIGA_VER4_201835400415-BED0001.xml");
    // The 4.00 file's own wording comes back as written.
    EXPECT_EQ(At(shiga.densities, 400000), (Stretch{370000, 500000, u"締まった"}));
    EXPECT_EQ(At(shiga.colours, 400000), (Stretch{370000, 550000, u"褐"}));
}

// The file is read as a rock form. Core() gives each core column's stretches, and each column has
// its own boundaries. At 3 m, the rock class and core shape end at 3.25 m, but the hardness ends
// at 3.75 m.
TEST(BoringRecords, CoreColumnsOfARockFormFile) {
    const auto data = ReadRealBoring("BOREHOLE_FUKUI_18000230961802050-BED0002.xml");
    EXPECT_EQ(data.form, LogForm::Rock);
    const struct {
        CoreColumn column;
        ScaledDepth depth;
        Stretch stretch;
    } cases[] = {
        {CoreColumn::Recovery, 50000, {0, 100000, u"10"}},
        {CoreColumn::MaxLength, 450000, {400000, 500000, u"33"}},
        {CoreColumn::Rqd, 450000, {400000, 500000, u"58"}},
        {CoreColumn::Rqd, 650000, {600000, 700000, u"0"}},
        // Codes of the file's own table (960, 950 are D, CL in it)…
        {CoreColumn::RockClass, 300000, {260000, 325000, u"D"}},
        {CoreColumn::RockClass, 700000, {625000, 800000, u"CL"}},
        // …and of the guideline's, which the file does not repeat.
        {CoreColumn::Hardness, 300000, {260000, 375000, u"D"}},
        {CoreColumn::CoreShape, 300000, {260000, 325000, u"V"}},
        {CoreColumn::Fractures, 500000, {375000, 625000, u"b"}},
        {CoreColumn::Weathering, 500000, {375000, 625000, u"γ"}},
        {CoreColumn::Alteration, 500000, {260000, 800000, u"3"}},
    };
    for (const auto& c : cases) {
        // The caption makes the trace show which column failed.
        SCOPED_TRACE(platform::ToUtf8(std::u16string(CoreColumnCaption(c.column))));
        EXPECT_EQ(At(data.Core(c.column), c.depth), c.stretch);
    }
    // Above the rock the classes are blank.
    EXPECT_FALSE(At(data.Core(CoreColumn::Hardness), 100000));

    // 4.00's names of the shape, fracture and weathering columns.
    const auto shiga = ReadRealBoring("BOREHOLE_SHIGA_VER4_201836404006-BED0005.xml");
    // The 4.00 file must also be read as a rock form, or its core columns would not be checked in
    // that form.
    EXPECT_EQ(shiga.form, LogForm::Rock);
    EXPECT_EQ(At(shiga.Core(CoreColumn::CoreShape), 270000), (Stretch{260000, 285000, u"V"}));
    EXPECT_EQ(At(shiga.Core(CoreColumn::Fractures), 300000), (Stretch{285000, 500000, u"b"}));
    EXPECT_EQ(At(shiga.Core(CoreColumn::Weathering), 550000), (Stretch{500000, 600000, u"γ"}));
}

TEST(BoringRecords, JudgementTablesGiveTheSymbolOfACode) {
    // A table of rows (硬軟区分判定表 each) and one of rows within it (岩級区分判定表_判定).
    const auto data = ReadRealBoring("BOREHOLE_FUKUI_18000230651700030-BED0001.xml");
    // The symbols come from the file's judgement table, so the codes come back as B～C and C～D.
    EXPECT_EQ(StretchesOf(data.Core(CoreColumn::Hardness)),
              (std::vector<Stretch>{
                  {0, 620000, u"B～C"}, {620000, 660000, u"C～D"}, {660000, 800000, u"C"}}));
    EXPECT_EQ(StretchesOf(data.Core(CoreColumn::RockClass)),
              (std::vector<Stretch>{
                  {0, 620000, u"CM～CL"}, {620000, 660000, u"CL"}, {660000, 800000, u"CM～CL"}}));
    EXPECT_EQ(At(data.Core(CoreColumn::CoreShape), 640000), (Stretch{620000, 660000, u"IV～V"}));
    // A code neither table knows stays as the file writes it; a class without a symbol shows.
    const auto fixture = ReadXmlBoring(
        u"<ボーリング情報><コア情報>"
        u"<岩級区分><岩級区分_下端深度>1.00</岩級区分_下端深度><岩級区分_岩級区分>977"
        u"</岩級区分_岩級区分></岩級区分>"
        u"<硬軟区分><硬軟区分_下端深度>1.00</硬軟区分_下端深度><硬軟区分_硬軟区分>920"
        u"</硬軟区分_硬軟区分></硬軟区分>"
        u"<硬軟区分判定表><硬軟区分判定表_コード>920</硬軟区分判定表_コード>"
        u"<硬軟区分判定表_記号></硬軟区分判定表_記号><硬軟区分判定表_区分>軟1"
        u"</硬軟区分判定表_区分></硬軟区分判定表>"
        u"<風化区分><風化区分_下端深度>1.00</風化区分_下端深度><風化区分_風化区分>019"
        u"</風化区分_風化区分></風化区分></コア情報></ボーリング情報>");
    // The reader looks 977 up in no table, and it comes back as the written code.
    EXPECT_EQ(StretchesOf(fixture.Core(CoreColumn::RockClass)),
              (std::vector<Stretch>{{0, 100000, u"977"}}));
    // Code 920 is in the file's table with an empty symbol, so the 区分 text 軟1 shows instead.
    EXPECT_EQ(StretchesOf(fixture.Core(CoreColumn::Hardness)),
              (std::vector<Stretch>{{0, 100000, u"軟1"}}));
    // 019 keeps its leading zero because an unknown code is kept as text.
    EXPECT_EQ(StretchesOf(fixture.Core(CoreColumn::Weathering)),
              (std::vector<Stretch>{{0, 100000, u"019"}}));
}

// The captions are listed in the enum's order, so the index loop below depends on CoreColumn
// running from 0 up to kCoreColumnCount - 1.
TEST(BoringRecords, CoreColumnCaptionsAsTheFormHeadsThem) {
    const std::u16string_view captions[] = {
        u"コア採取率 (%)", u"最大コア長 (cm)", u"RQD (%)", u"岩級区分", u"硬軟",
        u"コア形状",       u"割れ目",          u"風化",    u"変質"};
    // This guard keeps the loop inside the array, and it fails if a column is added without a
    // caption.
    ASSERT_EQ(std::size(captions), kCoreColumnCount);
    for (std::size_t i = 0; i < kCoreColumnCount; ++i) {
        EXPECT_EQ(CoreColumnCaption(static_cast<CoreColumn>(i)), captions[i]);
    }
}

// The steps keep their top and bottom depths, and the velocities are integers: 2 m gives 200000.
TEST(BoringRecords, PsLoggingStepsOfAKnetFile) {
    const auto data = ReadRealBoring("BOREHOLE_K-NET_BED10118000010002.xml");
    ASSERT_EQ(data.p_waves.size(), 2u);
    ASSERT_EQ(data.s_waves.size(), 2u);
    const auto same = [](const VelocityStep& step, ScaledDepth top, ScaledDepth bottom,
                         std::int32_t velocity) {
        return step.top == top && step.bottom == bottom && step.velocity == velocity;
    };
    EXPECT_TRUE(same(data.p_waves[0], 0, 200000, 450));
    EXPECT_TRUE(same(data.p_waves[1], 200000, 1400000, 1500));
    EXPECT_TRUE(same(data.s_waves[0], 0, 300000, 160));
    EXPECT_TRUE(same(data.s_waves[1], 300000, 1400000, 340));
    // A deep KiK-net boring's steps reach 99 m, a depth and not a blank.
    const auto kik = ReadRealBoring("BOREHOLE_KIK-NET_BED10121000020023.xml");
    ASSERT_FALSE(kik.p_waves.empty());
    // 99 m scales to 9900000 and is kept as the last step's bottom.
    EXPECT_EQ(kik.p_waves.back().bottom, 9900000);
    EXPECT_EQ(kik.p_waves.back().velocity, 4100);
}

// Levels are picked by their index in data.water, in the reader's order. -6000 is 0.06 m above the
// ground.
TEST(BoringRecords, WaterKindsAndStages) {
    const struct {
        const char* file;
        std::size_t index;
        ScaledDepth depth;
        std::u16string kind, stage;
    } cases[] = {
        // 3.00: the code's kind, the file's stage.
        {"BOREHOLE_FUKUI_18000230811503996-BED0003.xml", 0, 85000, u"清水位、不圧", u"作業中"},
        {"BOREHOLE_FUKUI_18000230811503996-BED0003.xml", 1, 139000, u"泥水位、不圧", u"作業開始時"},
        {"BOREHOLE_FUKUI_18000230961802050-BED0002.xml", 1, -6000, u"清水位、被圧", u"作業開始時"},
        {"BOREHOLE_FUKUI_18000230961400938-BED0002.xml", 0, 95000, u"清水位", u"作業終了時"},
        // 3.00 with codes alone: the stage from its code, no kind.
        {"BOREHOLE_FUKUI_18000231451303254-BED0003.xml", 0, 480000, u"", u"作業終了時"},
        // 4.00: 削孔状況, its code alone, and a remark without a code.
        {"BOREHOLE_FUKUI_VER4_18000230651800106-BED0005.xml", 0, 40000, u"", u"作業開始時"},
        {"BOREHOLE_SHIGA_VER4_201835400415-BED0001.xml", 0, 480000, u"清水位、不圧", u"作業中"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " #" + std::to_string(c.index));
        const auto data = ReadRealBoring(c.file);
        // The index must exist before the level is taken by reference.
        ASSERT_GT(data.water.size(), c.index);
        const auto& level = data.water[c.index];
        EXPECT_EQ(level.depth, c.depth);
        EXPECT_EQ(level.kind, c.kind);
        EXPECT_EQ(level.stage, c.stage);
    }
}

// A sample keeps its depths, number, method and the list of tests.
TEST(BoringRecords, SamplesDrillingAndOtherTests) {
    const auto fukui = ReadRealBoring("BOREHOLE_FUKUI_18000210672001808-BED0001.xml");  // 3.00
    ASSERT_EQ(fukui.samples.size(), 2u);
    const auto& sample = fukui.samples[0];
    EXPECT_EQ(sample.top, 80000);
    EXPECT_EQ(sample.bottom, 130000);
    EXPECT_EQ(sample.number, u"高T1-1");
    EXPECT_EQ(sample.method, u"200");  // the code, where the file names no method
    // The tests done on the sample come back joined by commas.
    EXPECT_EQ(sample.tests, u"物理的,三軸");
    const auto named = ReadRealBoring("BOREHOLE_FUKUI_18000230751502402-BED0001.xml");
    ASSERT_FALSE(named.samples.empty());
    EXPECT_EQ(named.samples[0].method, u"T");
    // A coefficient of zero is no result.
    EXPECT_EQ(StretchesOf(named.other_tests),
              (std::vector<Stretch>{{1400000, 1450000, u"現場透水試験"}}));

    const auto llt = ReadRealBoring("BOREHOLE_FUKUI_18000231551601571-BED0002.xml");
    // The LLT modulus is formatted with a thousands separator and its unit.
    EXPECT_EQ(StretchesOf(llt.other_tests),
              (std::vector<Stretch>{{120000, 180000, u"LLT E=6,945kN/m2"},
                                    {320000, 380000, u"LLT E=14,408kN/m2"}}));

    const auto drilled = ReadRealBoring("BOREHOLE_FUKUI_18000210671701123-BED0003.xml");
    ASSERT_FALSE(drilled.drilling.empty());
    EXPECT_EQ(drilled.drilling[0].date, u"2017-11-10");
    EXPECT_EQ(drilled.drilling[0].depth, 245000);
    // The casing depth of 2 m scales to 200000.
    EXPECT_EQ(drilled.drilling[0].casing, 200000);
    const auto ver4 = ReadRealBoring("BOREHOLE_FUKUI_VER4_18000230651800106-BED0005.xml");
    ASSERT_EQ(ver4.drilling.size(), 2u);
    EXPECT_EQ(ver4.drilling[0].depth, 345000);
    // The first entry of the 4.00 file gives no casing.
    EXPECT_FALSE(ver4.drilling[0].casing);
}

TEST(BoringRecords, AgesFormationsAndTheHole) {
    // 2.10 gives the ages by code, or a name with the code for "other".
    const auto kik = ReadRealBoring("BOREHOLE_KIK-NET_BED10117000020009.xml");
    // The age comes from a code, and its stretch runs from the top to 45.9 m, where the formation
    // below begins.
    EXPECT_EQ(At(kik.ages, 100000), (Stretch{0, 4590000, u"完新世"}));
    EXPECT_EQ(At(kik.formations, 5000000), (Stretch{4590000, 8920000, u"楡原層"}));
    const auto named = ReadRealBoring("BOREHOLE_KIK-NET_BED10121000020025.xml");
    EXPECT_EQ(At(named.ages, 5000000), (Stretch{1800000, 10550000, u"白亜紀最前期～ジュラ紀後期"}));

    const auto rock = ReadRealBoring("BOREHOLE_FUKUI_18000230961802050-BED0002.xml");
    // Each diameter gets the unit mm appended.
    EXPECT_EQ(StretchesOf(rock.hole_diameters),
              (std::vector<Stretch>{{0, 200000, u"115 mm"}, {200000, 800000, u"86 mm"}}));
    EXPECT_EQ(At(rock.hole_protection, 300000), (Stretch{200000, 800000, u"ケーシング"}));
    // A diameter padded with zeros, a protection by its code alone.
    const auto slide = ReadRealBoring("BOREHOLE_FUKUI_18000231451303254-BED0003.xml");
    // A diameter written with padding zeros comes back as the plain number, 91 mm.
    EXPECT_EQ(StretchesOf(slide.hole_diameters), (std::vector<Stretch>{{0, 1200000, u"91 mm"}}));
    EXPECT_EQ(StretchesOf(slide.hole_protection),
              (std::vector<Stretch>{{0, 1200000, u"ケーシング"}}));
}

// Small borings of the core information's elements.
BoringLogData WithCore(const std::u16string& elements, const std::u16string& version = u"3.00") {
    // The version defaults to 3.00, so the units and names of that version apply unless a caller
    // passes another one.
    return ReadXmlBoring(u"<ボーリング情報 DTD_version=\"" + version + u"\"><コア情報>" + elements +
                         u"</コア情報></ボーリング情報>");
}

// One colour row is built with its bottom depth and name. An empty name makes a blank row.
std::u16string Colour(const std::u16string& bottom, const std::u16string& name) {
    return u"<色調><色調_下端深度>" + bottom + u"</色調_下端深度><色調_色調名>" + name +
           u"</色調_色調名></色調>";
}

// The rows are sorted by bottom and each starts where the one above ends. 1.00 褐 gives 0 to 1 m.
// The blank 2.00 row gives no stretch but still moves the next top to 2 m, so 灰 covers 2 to 3 m.
// The bottoms x, 99.99 and 999.00 are dropped, so Deepest() stays at 3 m.
TEST(BoringRecords, StretchesStartWhereTheOneAboveEnds) {
    // Out of order, a blank one that still ends the stretch above it, a depth that is not a
    // number, and the nines of a blank depth.
    const auto data =
        WithCore(Colour(u"3.00", u"灰") + Colour(u"1.00", u"褐") + Colour(u"2.00", u"") +
                 Colour(u"x", u"青") + Colour(u"99.99", u"黒") + Colour(u"999.00", u"白"));
    EXPECT_EQ(StretchesOf(data.colours),
              (std::vector<Stretch>{{0, 100000, u"褐"}, {200000, 300000, u"灰"}}));
    EXPECT_EQ(data.Deepest(), 300000);
}

// Each record has a nines value that must drop it entirely: the P bottom 9999, the S velocity
// 9999, the level 9999, the sample bottom 999.99, the drilling depth 99.99, and RQD 999. The 5 m
// layer stays the deepest.
TEST(BoringRecords, NinesNeverMakeADepth) {
    const auto data = WithCore(
        u"<岩石土区分><岩石土区分_下端深度>5.00</岩石土区分_下端深度>"
        u"<岩石土区分_岩石土名>砂</岩石土区分_岩石土名></岩石土区分>"
        u"<P波試験><P波試験_上端深度>0.00</P波試験_上端深度><P波試験_下端深度>9999</"
        u"P波試験_下端深度>"
        u"<P波試験_速度>450</P波試験_速度></P波試験>"
        u"<S波試験><S波試験_上端深度>0.00</S波試験_上端深度><S波試験_下端深度>5.00</"
        u"S波試験_下端深度>"
        u"<S波試験_速度>9999</S波試験_速度></S波試験>"
        u"<孔内水位><孔内水位_孔内水位>9999</孔内水位_孔内水位></孔内水位>"
        u"<試料採取><試料採取_上端深度>1.00</試料採取_上端深度><試料採取_下端深度>999.99"
        u"</試料採取_下端深度></試料採取>"
        u"<掘削工程><掘削工程_掘進深度>99.99</掘削工程_掘進深度></掘削工程>"
        u"<RQD><RQD_下端深度>5.00</RQD_下端深度><RQD_RQD>999</RQD_RQD></RQD>"
        u"<コア採取率><コア採取率_下端深度>5.00</コア採取率_下端深度><コア採取率_採取率>99"
        u"</コア採取率_採取率></コア採取率>");
    EXPECT_TRUE(data.p_waves.empty());
    EXPECT_TRUE(data.s_waves.empty());
    EXPECT_TRUE(data.water.empty());
    EXPECT_TRUE(data.samples.empty());
    EXPECT_TRUE(data.drilling.empty());
    EXPECT_TRUE(data.Core(CoreColumn::Rqd).empty());
    // 99 % is a recovery.
    EXPECT_EQ(StretchesOf(data.Core(CoreColumn::Recovery)),
              (std::vector<Stretch>{{0, 500000, u"99"}}));
    EXPECT_EQ(data.Deepest(), 500000);
}

// A test of those steps' blows and penetrations, totals and remark, in that version's names.
PenetrationTest OneTest(const std::vector<std::pair<std::u16string, std::u16string>>& steps,
                        const std::u16string& totals, const std::u16string& remark,
                        const std::u16string& version) {
    // Version 4.00 names its steps in millimetres (_0_100…). The other versions use centimetres
    // (_0_10…).
    const bool millimetres = version == u"4.00";
    const std::u16string names[] = {millimetres ? u"_0_100" : u"_0_10",
                                    millimetres ? u"_100_200" : u"_10_20",
                                    millimetres ? u"_200_300" : u"_20_30"};
    std::u16string xml = u"<標準貫入試験><標準貫入試験_開始深度>3.00</標準貫入試験_開始深度>";
    // There are three step names, so the cases pass at most three steps.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        xml += u"<標準貫入試験" + names[i] + u"打撃回数>" + steps[i].first + u"</標準貫入試験" +
               names[i] + u"打撃回数><標準貫入試験" + names[i] + u"貫入量>" + steps[i].second +
               u"</標準貫入試験" + names[i] + u"貫入量>";
    }
    // The totals are spliced in as raw elements, so a case can pass an empty string and leave the
    // reader to sum the steps.
    xml += totals + u"<標準貫入試験_備考>" + remark + u"</標準貫入試験_備考></標準貫入試験>";
    const auto data = WithCore(xml, version);
    // EXPECT rather than ASSERT keeps a non-void function legal. If no test is read, a zeroed test
    // is returned and the caller's checks fail instead of reading past an empty vector.
    EXPECT_EQ(data.tests.size(), 1u);
    return data.tests.empty() ? PenetrationTest{0, 0, 0} : data.tests.front();
}

std::u16string Totals(const std::u16string& blows, const std::u16string& penetration) {
    return u"<標準貫入試験_合計打撃回数>" + blows + u"</標準貫入試験_合計打撃回数>" +
           u"<標準貫入試験_合計貫入量>" + penetration + u"</標準貫入試験_合計貫入量>";
}

// Steps that are blank, written with 99 blows, written 0 for 0, or missing their penetration are
// dropped from the kept list. The file's totals still stand, as with 11 over 20. For 4.00,
// millimetres round to centimetres: 95 gives 10, 105 gives 11, and 99 gives 10. A penetration of
// 999 is a blank. Without totals, the steps sum to 12 over 30. Self-sinking comes from a step with
// no blows or from the remark. Fifty blows for 0 cm is not self-sinking.
TEST(BoringRecords, SelfSinkingAndTheStepsLeftOut) {
    const struct {
        const char* name;
        std::vector<std::pair<std::u16string, std::u16string>> steps;
        std::u16string totals, remark, version;
        std::vector<std::pair<std::int32_t, std::int32_t>> kept;
        std::int32_t blows, penetration;
        bool self_sinking;
    } cases[] = {
        {"no blow, 45 cm",
         {{u"0", u"45"}},
         Totals(u"0", u"45"),
         u"",
         u"3.00",
         {{0, 45}},
         0,
         45,
         true},
        {"the remark says so",
         {{u"1", u"30"}},
         Totals(u"1", u"30"),
         u"ハンマー自沈",
         u"3.00",
         {{1, 30}},
         1,
         30,
         true},
        {"sank, then a blow",
         {{u"0", u"20"}, {u"1", u"10"}},
         Totals(u"1", u"30"),
         u"",
         u"3.00",
         {{0, 20}, {1, 10}},
         1,
         30,
         true},
        {"refusal is no sinking",
         {{u"50", u"0"}},
         Totals(u"50", u"0"),
         u"貫入不能",
         u"3.00",
         {{50, 0}},
         50,
         0,
         false},
        {"blank, nines and 0 for 0 left out",
         {{u"10", u"10"}, {u"99", u"10"}, {u"0", u"0"}},
         Totals(u"10", u"10"),
         u"",
         u"3.00",
         {{10, 10}},
         10,
         10,
         false},
        {"a step without its penetration",
         {{u"5", u""}, {u"6", u"10"}},
         Totals(u"11", u"20"),
         u"",
         u"2.10",
         {{6, 10}},
         11,
         20,
         false},
        {"4.00 in millimetres",
         {{u"2", u"100"}, {u"3", u"95"}, {u"4", u"105"}},
         Totals(u"9", u"300"),
         u"",
         u"4.00",
         {{2, 10}, {3, 10}, {4, 11}},
         9,
         30,
         false},
        {"4.00: 99 mm is a penetration, 999 a blank",
         {{u"1", u"99"}, {u"1", u"999"}},
         Totals(u"1", u"99"),
         u"",
         u"4.00",
         {{1, 10}},
         1,
         10,
         false},
        {"totals from the steps",
         {{u"3", u"10"}, {u"4", u"10"}, {u"5", u"10"}},
         u"",
         u"",
         u"3.00",
         {{3, 10}, {4, 10}, {5, 10}},
         12,
         30,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // OneTest already expects exactly one test, so a missing test shows there as well as here.
        const auto test = OneTest(c.steps, c.totals, c.remark, c.version);
        EXPECT_EQ(Steps(test), c.kept);
        EXPECT_EQ(test.blows, c.blows);
        EXPECT_EQ(test.penetration, c.penetration);
        EXPECT_EQ(test.self_sinking, c.self_sinking);
        EXPECT_EQ(test.remark, c.remark);
    }
}

// The remark overrides the kind from the code, as the cases with codes 21 and 99 show. Stage text
// written in the file is used in place of the stage read from its code. Stage code 8 with no text
// gives an empty stage, and an empty level reads as empty kind and stage.
TEST(BoringRecords, WaterKindsFromTheirCodesOrRemarks) {
    const struct {
        std::u16string code, remark, stage_code, stage, kind, stage_read;
    } cases[] = {
        {u"12", u"", u"1", u"", u"清水位、不圧", u"作業開始時"},
        {u"23", u"", u"3", u"", u"泥水位、被圧", u"作業終了時"},
        {u"21", u"泥水位、水位無し", u"2", u"作業中", u"泥水位、水位無し", u"作業中"},
        {u"19", u"", u"", u"作業開始前", u"清水位", u"作業開始前"},
        {u"99", u"初期水位", u"8", u"", u"初期水位", u""},
        {u"", u"", u"", u"", u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::ToUtf8(c.code + u"/" + c.remark));
        const auto data = WithCore(
            u"<孔内水位><孔内水位_孔内水位>1.20</孔内水位_孔内水位><孔内水位_水位種別コード>" +
            c.code + u"</孔内水位_水位種別コード><孔内水位_水位種別備考>" + c.remark +
            u"</孔内水位_水位種別備考><孔内水位_掘削状況コード>" + c.stage_code +
            u"</孔内水位_掘削状況コード><孔内水位_掘削状況>" + c.stage +
            u"</孔内水位_掘削状況></孔内水位>");
        // Each document has one level of 1.20 m, so exactly one entry is expected whatever the
        // codes are.
        ASSERT_EQ(data.water.size(), 1u);
        EXPECT_EQ(data.water[0].kind, c.kind);
        EXPECT_EQ(data.water[0].stage, c.stage_read);
    }
}

// The boring name and the judgement table each sit under 100000 nested elements, both in the title
// and in the core information. Both must still be found: the name is read, and hardness code 910
// resolves to its symbol A.
TEST(BoringRecords, ElementsNestedAsDeepAsAFileLikesAreSearchedWithoutRecursion) {
    constexpr int kDepth = 100000;
    std::u16string open, close;
    for (int i = 0; i < kDepth; ++i) {
        open += u"<a>";
        close += u"</a>";
    }
    const auto data =
        ReadXmlBoring(u"<ボーリング情報><標題情報>" + open + u"<ボーリング名>B-9</ボーリング名>" +
                      close + u"</標題情報><コア情報>" + open +
                      u"<硬軟区分判定表><硬軟区分判定表_コード>910</硬軟区分判定表_コード>"
                      u"<硬軟区分判定表_記号>A</硬軟区分判定表_記号></硬軟区分判定表>" +
                      close +
                      u"<硬軟区分><硬軟区分_下端深度>1.00</硬軟区分_下端深度><硬軟区分_硬軟区分>910"
                      u"</硬軟区分_硬軟区分></硬軟区分></コア情報></ボーリング情報>");
    EXPECT_EQ(data.title.boring_name, u"B-9");
    EXPECT_EQ(StretchesOf(data.Core(CoreColumn::Hardness)),
              (std::vector<Stretch>{{0, 100000, u"A"}}));
}

TEST(BoringRecords, SomethingBelowTheDeclaredDepthOverruns) {
    // The bottom text is spliced in raw, so the third call can close the layer early and insert a
    // test between two layers.
    const auto layer_to = [](const std::u16string& bottom) {
        return ReadXmlBoring(
            u"<ボーリング情報><標題情報><ボーリング基本情報><総掘進長>10.00</総掘進長>"
            u"</ボーリング基本情報></標題情報><コア情報><岩石土区分><岩石土区分_下端深度>" +
            bottom + u"</岩石土区分_下端深度></岩石土区分></コア情報></ボーリング情報>");
    };
    EXPECT_FALSE(layer_to(u"10.00").Overruns());
    // A layer ending at 10.50 m lies below the declared total length of 10.00 m.
    EXPECT_TRUE(layer_to(u"10.50").Overruns());
    // The last test's sampler driven past the last layer and the declared depth is no
    // disagreement between the two.
    const auto tested = layer_to(
        u"10.00</岩石土区分_下端深度></岩石土区分><標準貫入試験><標準貫入試験_開始深度>9.95"
        u"</標準貫入試験_開始深度><標準貫入試験_合計打撃回数>12</標準貫入試験_合計打撃回数>"
        u"<標準貫入試験_合計貫入量>30</標準貫入試験_合計貫入量></標準貫入試験><岩石土区分>"
        u"<岩石土区分_下端深度>10.00");
    // The test starts at 9.95 m and is driven 30 cm, so the deepest point passes 10 m. The
    // Overruns() check below must not count it.
    EXPECT_GT(tested.Deepest(), 1000000);
    EXPECT_FALSE(tested.Overruns());
    // Without a declared depth nothing overruns it.
    EXPECT_FALSE(WithCore(Colour(u"10.50", u"灰")).Overruns());
}

}  // namespace
}  // namespace lithonote::host
