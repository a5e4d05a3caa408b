// Header and legend drawing of the viewer add-on: the exact calls it makes on the host's
// drawing context, through the loaded library.
#include <gtest/gtest.h>

#include "common/version_code.h"
#include "tests/viewer/viewer_test_host.h"

namespace lithonote::testing {
namespace {

using host::DrawCall;
using host::TraceValue;

// The drawn text is the last argument of a DrawText or DrawCellText call. std::get throws if that
// argument is not a u16string.
std::u16string TextOf(const DrawCall& call) {
    return std::get<std::u16string>(call.args.back());
}

// One header case: the context's form value, the language id, the header put into the current
// data, and the exact string expected on the surface.
struct Spacing {
    std::int32_t form;
    std::int32_t language;
    std::u16string header;
    std::u16string drawn;
};

// Lets gtest print a failing parameter readably: the language in hex and the header converted to
// UTF-8.
void PrintTo(const Spacing& c, std::ostream* out) {
    *out << "form " << c.form << ", language 0x" << std::hex << c.language << std::dec << ", \""
         << platform::ToUtf8(c.header) << "\"";
}

class HeaderSpacing : public ViewerTest, public ::testing::WithParamInterface<Spacing> {};

// Each case must produce exactly three surface calls: style 1, then style 3, then one DrawText at
// x 300, y 100, size 10. The x is 300 for the column width of 601 passed here.
TEST_P(HeaderSpacing, DrawsTheSpacedHeaderCentredOnTheColumn) {
    const auto& c = GetParam();
    UseLanguage(c.language);
    // The header comes from the current data, with no table and zero rows. A header needs no rows
    // to be drawn.
    Get<exports::SetCurrentData>()(&Boring(c.header, {}, 0));
    // The first argument is the large-layout flag, which the legend tests set per case. The second
    // is the form that governs the spacing.
    host::RecordingContext context(false, c.form);
    EXPECT_EQ(Get<exports::DrawColumnHeader>()(kLogViewerCode, context.get(), 601), 1);
    const auto calls = context.SurfaceCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, "SelectStyle");
    EXPECT_EQ(calls[0].args, std::vector<TraceValue>{1});
    EXPECT_EQ(calls[1].op, "SelectStyle");
    EXPECT_EQ(calls[1].args, std::vector<TraceValue>{3});
    EXPECT_EQ(calls[2].op, "DrawText");
    EXPECT_EQ(calls[2].args, (std::vector<TraceValue>{300, 100, 10, c.drawn}));
}

// 0x411 and 0x409 are the Windows language ids for Japanese and US English.
constexpr std::int32_t kJa = 0x411;
constexpr std::int32_t kEn = 0x409;

// Spacing depends on form and length together. ABCDEF is spaced at 3600 but left alone at 3400,
// ABCDEFG is left alone at 4400, and form 3500 leaves every listed header unchanged. Latin letters
// get half-width spaces at 4000 and mixed spaces at 4400.
INSTANTIATE_TEST_SUITE_P(
    FormsLengthsLanguages, HeaderSpacing,
    ::testing::Values(
        // One character: four ideographic spaces on either side, under all four forms.
        Spacing{3400, kJa, u"記", u"\u3000\u3000\u3000\u3000記\u3000\u3000\u3000\u3000"},
        Spacing{4400, kJa, u"記", u"\u3000\u3000\u3000\u3000記\u3000\u3000\u3000\u3000"},
        Spacing{3400, kJa, u"記号", u"記\u3000\u3000\u3000\u3000\u3000\u3000\u3000号"},
        Spacing{3600, kJa, u"記号", u"記\u3000\u3000\u3000\u3000\u3000\u3000\u3000号"},
        Spacing{4000, kJa, u"判定表", u"判\u3000\u3000\u3000定\u3000\u3000\u3000表"},
        Spacing{3600, kJa, u"判定表", u"判\u3000\u3000\u3000\u3000定\u3000\u3000\u3000\u3000表"},
        Spacing{3400, kJa, u"土質区分", u"土\u3000質\u3000区\u3000分"},
        Spacing{3600, kJa, u"土質区分", u"土\u3000 \u3000質\u3000 \u3000区\u3000 \u3000分"},
        Spacing{4000, kJa, u"ABCDE", u"A B C D E"},
        Spacing{4400, kJa, u"ABCDE", u"A\u3000 B\u3000 C\u3000 D\u3000 E"},
        Spacing{3400, kJa, u"ABCDEF", u"ABCDEF"},
        Spacing{3600, kJa, u"ABCDEF", u"A\u3000B\u3000C\u3000D\u3000E\u3000F"},
        Spacing{4400, kJa, u"ABCDEFG", u"ABCDEFG"}, Spacing{3500, kJa, u"記号", u"記号"},
        Spacing{3500, kJa, u"記", u"記"}, Spacing{3400, kJa, u"", u""},
        // Other languages: unchanged under every form.
        Spacing{3400, kEn, u"記号", u"記号"}, Spacing{3600, kEn, u"土質区分", u"土質区分"},
        Spacing{4000, kEn, u"記", u"記"}, Spacing{4400, kEn, u"ABCDEF", u"ABCDEF"}));

// Three refusals, each returning 0: another interface code with no call made, another column of
// this interface after one style selection, and a null context.
TEST_F(ViewerTest, HeaderNeedsTheInterfaceAndColumnZero) {
    host::RecordingContext other_interface(false, 3400);
    EXPECT_EQ(Get<exports::DrawColumnHeader>()(kBedEditorCode, other_interface.get(), 600), 0);
    EXPECT_TRUE(other_interface.calls.empty());
    host::RecordingContext other_column(false, 3400);
    // Adding 1 keeps the viewer's interface but addresses a column other than zero.
    EXPECT_EQ(Get<exports::DrawColumnHeader>()(kLogViewerCode + 1, other_column.get(), 600), 0);
    ASSERT_EQ(other_column.calls.size(), 1u);  // the style is selected before the column check
    EXPECT_EQ(other_column.calls[0].op, "SelectStyle");
    EXPECT_EQ(Get<exports::DrawColumnHeader>()(kLogViewerCode, nullptr, 600), 0);
}

// One legend case. The name becomes the test suffix, large goes to the context, and height is
// Legend2's expected return. The line count, the length of each of the three vertical lines and
// the two captions complete the case.
struct Legend {
    const char* name;
    bool large;
    std::int32_t language;
    std::size_t table_rows;
    std::int32_t height;
    std::size_t horizontal_lines;
    std::int32_t vertical_length;
    std::u16string symbol_caption;
    std::u16string description_caption;
};

class LegendLayout : public ViewerTest, public ::testing::WithParamInterface<Legend> {};

// With rows set to 3 the legend is drawn. The cell texts are the two captions plus a symbol and a
// description for each table row.
TEST_P(LegendLayout, HeightLinesAndCaptions) {
    const auto& c = GetParam();
    UseLanguage(c.language);
    std::vector<std::pair<std::u16string, std::u16string>> table;
    for (std::size_t i = 0; i < c.table_rows; ++i) {
        table.emplace_back(u"S", u"comment");
    }
    Get<exports::SetCurrentData>()(&Boring(u"判定", table, 3));
    host::RecordingContext context(c.large, 3400);
    EXPECT_EQ(Get<exports::Legend2>()(kLogViewerCode, context.get(), 1000, 2000), c.height);
    const auto calls = context.SurfaceCalls();
    EXPECT_EQ(CountOps(calls, "DrawHorizontalLine"), c.horizontal_lines);
    const auto verticals = CallsOf(calls, "DrawVerticalLine");
    ASSERT_EQ(verticals.size(), 3u);
    for (const auto& line : verticals) {
        EXPECT_EQ(std::get<std::int32_t>(line.args[2]), c.vertical_length);
    }
    const auto cells = CallsOf(calls, "DrawCellText");
    ASSERT_EQ(cells.size(), 2 + 2 * c.table_rows);
    EXPECT_EQ(TextOf(cells[0]), c.symbol_caption);
    EXPECT_EQ(TextOf(cells[1]), c.description_caption);

    // Presetting -1 shows that GetLegendSize writes both entries. The width is fixed per layout,
    // and the height must equal what Legend2 returned.
    std::int32_t size[2] = {-1, -1};
    EXPECT_EQ(Get<exports::GetLegendSize>()(kLogViewerCode, context.get(), size), 1);
    EXPECT_EQ(size[0], c.large ? 7700 : 5000);
    EXPECT_EQ(size[1], c.height);
}

// Rows step 250 in the small layout and 350 in the large one, and there are table rows plus 2
// horizontal lines. Small: vertical length 250 × (rows + 1), height vertical + 450; two rows give
// 750 and 1200. Large: 350 × (rows + 1) and + 650; three rows give 1400 and 2050.
INSTANTIATE_TEST_SUITE_P(SmallAndLarge, LegendLayout,
                         ::testing::Values(Legend{"SmallTwoRowsJapanese", false, 0x411, 2, 1200, 4,
                                                  750, u"記号", u"説\u3000\u3000明"},
                                           Legend{"LargeEmptyTableJapanese", true, 0x411, 0, 1000,
                                                  2, 350, u"記号", u"説\u3000\u3000明"},
                                           Legend{"SmallEmptyTableEnglish", false, 0x409, 0, 700, 2,
                                                  250, u"sym.", u"description"},
                                           Legend{"LargeThreeRowsEnglish", true, 0x409, 3, 2050, 5,
                                                  1400, u"sym.", u"description"}),
                         [](const auto& param_info) { return param_info.param.name; });

// Drawing at origin (100, 50) shows the exact sequence: the title at the origin in size 7, then
// the captions in size 6, then the lines. Rule lines fall 250 apart at y 300, 550 and 800, and the
// three verticals run 500 from y 300 down to the last rule.
TEST_F(ViewerTest, LegendCallsInOrderForTheSmallLayout) {
    Get<exports::SetCurrentData>()(&Boring(u"判定", {{u"A", u"砂"}}, 1));
    host::RecordingContext context(false, 3400);
    // 950 is 3 × 250 + 200, the small height for one table row.
    ASSERT_EQ(Get<exports::Legend2>()(kLogViewerCode, context.get(), 100, 50), 950);
    using V = std::vector<TraceValue>;
    const std::vector<std::pair<std::string, V>> expected{
        {"SetFontSize", V{7}},
        {"SelectStyle", V{2}},
        {"DrawText", V{100, 50, 9, u"判定"}},
        {"SetFontSize", V{6}},
        {"SelectStyle", V{2}},
        {"DrawCellText", V{500, 425, 800, 18, u"記号"}},
        {"DrawCellText", V{3100, 425, 4000, 18, u"説\u3000\u3000明"}},
        {"SelectStyle", V{1}},
        {"DrawHorizontalLine", V{100, 300, 4800}},
        {"DrawHorizontalLine", V{100, 550, 4800}},
        {"DrawCellText", V{500, 675, 800, 18, u"A"}},
        {"DrawCellText", V{1100, 675, 4000, 17, u"砂"}},
        {"DrawHorizontalLine", V{100, 800, 4800}},
        {"DrawVerticalLine", V{100, 300, 500}},
        {"DrawVerticalLine", V{900, 300, 500}},
        {"DrawVerticalLine", V{4900, 300, 500}},
    };
    const auto calls = context.SurfaceCalls();
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].op, expected[i].first);
        EXPECT_EQ(calls[i].args, expected[i].second);
    }
    // Every size is asked through ChooseSize: two fonts, h, ws, wd, then m.
    const auto sizes = CallsOf(context.calls, "ChooseSize");
    // ChooseSize is traced on all calls rather than surface calls. The sixth and last request
    // carries 200 and 300.
    ASSERT_EQ(sizes.size(), 6u);
    EXPECT_EQ(sizes[5].args, (V{200, 300}));
}

// A masked code returns 0 from both exports, leaves the context untouched and leaves size at -1.
// With the legend switch off both also return 0, but GetLegendSize zeroes the size and nothing
// reaches the surface.
TEST_F(ViewerTest, LegendNeedsTheExactCodeRowsAndTheSwitch) {
    Get<exports::SetCurrentData>()(&Boring(u"H", {{u"A", u"a"}}, 2));
    host::RecordingContext masked(false, 3400);
    EXPECT_EQ(Get<exports::Legend2>()(kLogViewerCode + 1, masked.get(), 0, 0), 0);
    std::int32_t size[2] = {-1, -1};
    EXPECT_EQ(Get<exports::GetLegendSize>()(kLogViewerCode + 1, masked.get(), size), 0);
    EXPECT_TRUE(masked.calls.empty());
    EXPECT_EQ(size[0], -1);
    EXPECT_EQ(size[1], -1);

    ShowLegend(false);
    host::RecordingContext off(false, 3400);
    EXPECT_EQ(Get<exports::Legend2>()(kLogViewerCode, off.get(), 0, 0), 0);
    EXPECT_EQ(Get<exports::GetLegendSize>()(kLogViewerCode, off.get(), size), 0);
    EXPECT_EQ(size[0], 0);
    EXPECT_EQ(size[1], 0);
    EXPECT_TRUE(off.SurfaceCalls().empty());
}

}  // namespace
}  // namespace lithonote::testing

namespace lithonote::testing {
namespace {

// Without UseLanguage the captions are Japanese. The header 記号 at form 3400 and width 600 gets the
// same seven ideographic spaces as in the Spacing cases.
TEST_F(ViewerTest, WithoutALanguageAccesserTheOutputIsJapanese) {
    Get<exports::SetCurrentData>()(&Boring(u"判定", {}, 1));
    host::RecordingContext legend(false, 3400);
    Get<exports::Legend2>()(kLogViewerCode, legend.get(), 0, 0);
    const auto cells = CallsOf(legend.calls, "DrawCellText");
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(TextOf(cells[0]), u"記号");
    host::RecordingContext header(false, 3400);
    Get<exports::DrawColumnHeader>()(kLogViewerCode, header.get(), 600);
    EXPECT_EQ(TextOf(CallsOf(header.calls, "DrawText").at(0)),
              u"判\u3000\u3000\u3000\u3000\u3000\u3000\u3000定");
}

}  // namespace
}  // namespace lithonote::testing

namespace lithonote::testing {
namespace {

// A host that hands no context, or no place for the size, gets the failure values.
TEST_F(ViewerTest, LegendWithoutContextOrSizeDrawsAndStoresNothing) {
    Get<exports::SetCurrentData>()(&Boring(u"H", {{u"A", u"a"}}, 2));
    std::int32_t size[2] = {-1, -1};
    EXPECT_EQ(Get<exports::Legend2>()(kLogViewerCode, nullptr, 0, 0), 0);
    EXPECT_EQ(Get<exports::GetLegendSize>()(kLogViewerCode, nullptr, size), 0);
    EXPECT_EQ(size[0], -1);
    EXPECT_EQ(size[1], -1);
    host::RecordingContext context(false, 3400);
    // A null size pointer is no failure when a context is given: the export still returns 1.
    EXPECT_EQ(Get<exports::GetLegendSize>()(kLogViewerCode, context.get(), nullptr), 1);
}

// The host is asked for its language only when the legend is really drawn.
TEST_F(ViewerTest, LegendAsksTheOutputLanguageOnlyWhenItDraws) {
    // g_language_calls counts how often the host is asked for its language. Zero rows and a
    // switched-off legend both return before asking, and one real drawing asks exactly once.
    UseLanguage(0x409);
    Get<exports::SetCurrentData>()(&Boring(u"H", {{u"A", u"a"}}, 0));
    host::RecordingContext no_rows(false, 3400);
    EXPECT_EQ(Get<exports::Legend2>()(kLogViewerCode, no_rows.get(), 0, 0), 0);
    EXPECT_EQ(g_language_calls, 0);

    Get<exports::SetCurrentData>()(&Boring(u"H", {{u"A", u"a"}}, 2));
    ShowLegend(false);
    host::RecordingContext off(false, 3400);
    EXPECT_EQ(Get<exports::Legend2>()(kLogViewerCode, off.get(), 0, 0), 0);
    std::int32_t size[2] = {-1, -1};
    EXPECT_EQ(Get<exports::GetLegendSize>()(kLogViewerCode, off.get(), size), 0);
    EXPECT_EQ(g_language_calls, 0);

    ShowLegend(true);
    host::RecordingContext drawn(false, 3400);
    // One table row in the small layout: 3 × 250 + 200 = 950, with English captions after the
    // single language query.
    EXPECT_EQ(Get<exports::Legend2>()(kLogViewerCode, drawn.get(), 0, 0), 3 * 250 + 200);
    EXPECT_EQ(g_language_calls, 1);
    EXPECT_EQ(TextOf(CallsOf(drawn.calls, "DrawCellText").at(0)), u"sym.");
}

}  // namespace
}  // namespace lithonote::testing
