// lnhost's log drawing with the real add-ons: the trace shows the viewer asked for exactly
// what the log needs, and the picture is written.
#include "host/log/log_render.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "common/text_column_data.h"
#include "host/host_objects.h"
#include "host/log/log_columns.h"
#include "interface/data_exports.h"
#include "interface/viewer_exports.h"

namespace lithonote::host {
namespace {

using json = nlohmann::json;

// Fixture that loads the data and viewer add-ons, builds one text column for the viewer to draw,
// and gives each test a scratch directory. Every test in this file draws that same column.
class LogRender : public ::testing::Test {
  protected:
    void SetUp() override {
        data_addon = std::make_unique<AddonLibrary>(DefaultAddonDirectory(), "lithonote_data");
        viewer = std::make_unique<AddonLibrary>(DefaultAddonDirectory(), "lithonote_viewer");
        // CreateData returns the version it made. The assertion stops the test before the object
        // is cast to a text column if the add-on did not make the version asked for.
        ASSERT_EQ(data_addon->Export<exports::CreateData>()(kTextColumnDataVersion, &object),
                  kTextColumnDataVersion);
        auto* column = AsTextColumnData(object);
        column->Header = u"判定";
        // The symbol table holds the two symbols the rows use, A and B, each with its comment.
        // These are the two table rows the legend lists.
        for (const auto& [symbol, comment] :
             {std::pair{u"A", u"砂質土"}, std::pair{u"B", u"粘性土"}}) {
            auto& row = column->SymbolTable.AddRow();
            row.Symbol = symbol;
            row.Comment = comment;
        }
        // Three depth rows: A at 150000, B at 420000 and A again at 600000. This is why every
        // render below reports three rows.
        for (const auto& [depth, symbol] :
             {std::pair{150000, u"A"}, std::pair{420000, u"B"}, std::pair{600000, u"A"}}) {
            auto& row = column->AddRow();
            row.Depth = TDepth(depth);
            row.Text = symbol;
        }
        // The object is kept in the host boring under the text column data name, and the viewer is
        // then pointed at that boring as its current data.
        boring.Keep(kTextColumnDataName, object);
        viewer->Export<exports::SetCurrentData>()(&boring);
        // The language is set on the host side first; the viewer is then given the host's accessor
        // to read it from.
        SetOutputLanguage(0x411);
        viewer->Export<exports::SetOutputLanguageAccesser>()(&GetOutputLanguage);
        // The directory is named after this run's random seed. It is created empty here and
        // removed with everything in it in TearDown.
        directory = std::filesystem::temp_directory_path() /
                    ("lithonote-render-" +
                     std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::create_directories(directory);
    }
    void TearDown() override {
        // The viewer's current data is cleared before the object is destroyed, so the viewer is
        // not left holding a pointer to a destroyed object.
        viewer->Export<exports::SetCurrentData>()(nullptr);
        data_addon->Export<exports::DestroyData>()(&object);
        std::filesystem::remove_all(directory);
    }
    // Reads a trace written as one JSON value per line. json::parse throws on any line that is not
    // JSON, an empty line included, and that fails the calling test.
    std::vector<json> Trace(const std::filesystem::path& file) const {
        std::vector<json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(json::parse(line));
        }
        return lines;
    }

    std::unique_ptr<AddonLibrary> data_addon, viewer;
    TBasicAdditionalData* object = nullptr;
    HostBoring boring;
    std::filesystem::path directory;
};

// Renders the same log to PNG, PDF and SVG in turn. For each it checks the row count, the legend
// height, that a file of more than 1000 bytes was written, and the exact order of add-on calls in
// the trace.
TEST_F(LogRender, TracesTheExportsAndTheViewersDrawingAndWritesEachFormat) {
    for (const char* extension : {".png", ".pdf", ".svg"}) {
        SCOPED_TRACE(extension);
        const auto output = directory / (std::string("log") + extension);
        const auto trace_path = directory / "trace.jsonl";
        RenderOptions options;
        options.output = output;
        options.title = u"example";
        // The trace lives inside the lambda, so it is closed and out of scope before the file is
        // read back below.
        const RenderResult result = [&] {
            TraceFile trace(trace_path);
            const RenderResult drawn = RenderLog(*data_addon, *viewer, object, options, trace);
            trace.Close();
            return drawn;
        }();
        EXPECT_EQ(result.rows, 3);
        // 4 * 250 + 200 is 1200, the same value the legend2 call's result must show in the trace.
        EXPECT_EQ(result.legend_height, 4 * 250 + 200);
        EXPECT_GT(std::filesystem::file_size(output), 1000u);

        const auto lines = Trace(trace_path);
        std::vector<std::string> calls;
        std::size_t lines_drawn = 0;
        // A trace line with a call key records an add-on export; a line with an op key records a
        // drawing operation. Only DrawHorizontalLine ops are counted here.
        for (const auto& line : lines) {
            if (line.contains("call")) {
                calls.push_back(line["call"]);
            } else if (line.value("op", "") == "DrawHorizontalLine") {
                ++lines_drawn;
            }
        }
        // The exports in the exact order called: the data queries, six get_depth_text calls for
        // the three rows, then the legend size, and then the header, column and legend drawing.
        const std::vector<std::string> expected{
            "is_depth_text_column", "get_data_id",    "get_column",      "get_depth_text_count",
            "get_depth_text",       "get_depth_text", "get_depth_text",  "get_depth_text",
            "get_depth_text",       "get_depth_text", "get_legend_size", "draw_column_header",
            "draw_column",          "legend2"};
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(lines_drawn, 4u);  // the legend's: two table rows
        const auto legend = std::find_if(lines.begin(), lines.end(), [](const json& line) {
            return line.value("call", "") == "legend2";
        });
        ASSERT_NE(legend, lines.end());
        EXPECT_EQ((*legend)["result"], 1200);
        // The first DrawText op is the column header. Its arguments are the numbers 300, 100 and
        // 10, followed by the header's two characters with seven ideographic spaces (U+3000)
        // between them.
        const auto header = std::find_if(lines.begin(), lines.end(), [](const json& line) {
            return line.value("op", "") == "DrawText";
        });
        ASSERT_NE(header, lines.end());
        EXPECT_EQ((*header)["args"],
                  json({300, 100, 10, "判\u3000\u3000\u3000\u3000\u3000\u3000\u3000定"}));
    }
}

// Draws a PDF and checks the trace. Every host text must carry a four-number box whose first two
// numbers are below the last two, more than five such texts must appear, and the page's column
// list must come before any host mark.
TEST_F(LogRender, TheTraceHoldsEachPagesColumnsAndTheHostsMarksWithTheirBoxes) {
    const auto trace_path = directory / "trace.jsonl";
    RenderOptions options;
    options.output = directory / "log.pdf";
    {
        TraceFile trace(trace_path);
        RenderLog(*data_addon, *viewer, object, options, trace);
        trace.Close();
    }
    const auto lines = Trace(trace_path);
    std::size_t host_texts = 0;
    for (const auto& line : lines) {
        if (line.value("host", "") == "text") {
            ++host_texts;
            ASSERT_EQ(line["box"].size(), 4u);
            EXPECT_LT(line["box"][0], line["box"][2]);
            EXPECT_LT(line["box"][1], line["box"][3]);
        }
    }
    EXPECT_GT(host_texts, 5u);
    // The page's size and columns come before its marks.
    const auto page = std::find_if(lines.begin(), lines.end(), [](const json& line) {
        // A page record is a line with a page key and no host key. The first such line must come
        // before the first line with a host key.
        return line.contains("page") && !line.contains("host");
    });
    ASSERT_NE(page, lines.end());
    const auto first_mark = std::find_if(lines.begin(), lines.end(),
                                         [](const json& line) { return line.contains("host"); });
    EXPECT_LT(page, first_mark);
    const auto& columns = (*page)["columns"];
    EXPECT_TRUE(std::any_of(columns.begin(), columns.end(), [](const json& column) {
        return column["caption"] == "追加テキストデータ";
    })) << columns.dump();
}

// The pixels a metre of a PNG's pHYs chunk, checked as a reader checks it (length, type, CRC).
std::optional<std::uint32_t> PixelsPerMetre(const std::string& png) {
    const auto at = png.find("pHYs");
    if (at == std::string::npos || at < 4) {
        return std::nullopt;
    }
    // Reads four bytes from the given offset as a big-endian unsigned number, the way PNG stores
    // its integers.
    const auto number = [&](std::size_t from) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value = value << 8 | static_cast<unsigned char>(png[from + i]);
        }
        return value;
    };
    // The CRC covers the chunk type and its nine data bytes, 13 bytes in all: x and y in pixels
    // per unit, 4 bytes each, then a one-byte unit.
    const std::string chunk = png.substr(at, 4 + 9);
    // Bitwise CRC-32 as PNG computes it: start at all ones, shift each byte through bit by bit,
    // and invert the result at the end.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : chunk) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1u) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
    }
    // The chunk is sound only if its length is 9, the stored CRC after the data matches, x equals
    // y, and the unit byte is 1 (metres). For example, 12 pixels a millimetre puts 12000 in both
    // fields.
    const bool sound = number(at - 4) == 9 && number(at + 13) == (crc ^ 0xFFFFFFFFu) &&
                       number(at + 4) == number(at + 8) && png[at + 12] == 1;
    return sound ? std::optional(number(at + 4)) : std::nullopt;
}

TEST_F(LogRender, APngSaysItsResolutionSoThatItPrintsAtItsScale) {
    TraceFile trace(std::nullopt);
    RenderOptions options;
    options.output = directory / "log.png";
    RenderLog(*data_addon, *viewer, object, options, trace);
    std::ifstream in(options.output, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 12 pixels a millimetre; the chunk right after the header, before the image data.
    EXPECT_EQ(PixelsPerMetre(png), 12000u);
    // 8 bytes of signature, then the IHDR chunk of 25 bytes (4 length, 4 type, 13 data, 4 CRC),
    // then pHYs's own 4 length bytes, so the type starts at byte 37.
    EXPECT_EQ(png.find("pHYs"), 8u + 25u + 4u);
    EXPECT_LT(png.find("pHYs"), png.find("IDAT"));
    // WithResolution refuses bytes that are not a PNG, here a GIF header, by throwing
    // runtime_error.
    EXPECT_THROW(WithResolution("GIF89a", 12000), std::runtime_error);
}

// A .bmp output is none of the three formats drawn above, and RenderLog throws invalid_argument
// rather than writing it.
TEST_F(LogRender, RefusesAnOutputItCannotWrite) {
    TraceFile trace(std::nullopt);
    RenderOptions options;
    options.output = directory / "log.bmp";
    EXPECT_THROW(RenderLog(*data_addon, *viewer, object, options, trace), std::invalid_argument);
}

}  // namespace
}  // namespace lithonote::host
