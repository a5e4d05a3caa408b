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

class LogRender : public ::testing::Test {
  protected:
    void SetUp() override {
        data_addon = std::make_unique<AddonLibrary>(DefaultAddonDirectory(), "lithonote_data");
        viewer = std::make_unique<AddonLibrary>(DefaultAddonDirectory(), "lithonote_viewer");
        ASSERT_EQ(data_addon->Export<exports::CreateData>()(kTextColumnDataVersion, &object),
                  kTextColumnDataVersion);
        auto* column = AsTextColumnData(object);
        column->Header = u"判定";
        for (const auto& [symbol, comment] :
             {std::pair{u"A", u"砂質土"}, std::pair{u"B", u"粘性土"}}) {
            auto& row = column->SymbolTable.AddRow();
            row.Symbol = symbol;
            row.Comment = comment;
        }
        for (const auto& [depth, symbol] :
             {std::pair{150000, u"A"}, std::pair{420000, u"B"}, std::pair{600000, u"A"}}) {
            auto& row = column->AddRow();
            row.Depth = TDepth(depth);
            row.Text = symbol;
        }
        boring.Keep(kTextColumnDataName, object);
        viewer->Export<exports::SetCurrentData>()(&boring);
        SetOutputLanguage(0x411);
        viewer->Export<exports::SetOutputLanguageAccesser>()(&GetOutputLanguage);
        directory = std::filesystem::temp_directory_path() /
                    ("lithonote-render-" +
                     std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::create_directories(directory);
    }
    void TearDown() override {
        viewer->Export<exports::SetCurrentData>()(nullptr);
        data_addon->Export<exports::DestroyData>()(&object);
        std::filesystem::remove_all(directory);
    }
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

TEST_F(LogRender, TracesTheExportsAndTheViewersDrawingAndWritesEachFormat) {
    for (const char* extension : {".png", ".pdf", ".svg"}) {
        SCOPED_TRACE(extension);
        const auto output = directory / (std::string("log") + extension);
        const auto trace_path = directory / "trace.jsonl";
        RenderOptions options;
        options.output = output;
        options.title = u"example";
        const RenderResult result = [&] {
            TraceFile trace(trace_path);
            const RenderResult drawn = RenderLog(*data_addon, *viewer, object, options, trace);
            trace.Close();
            return drawn;
        }();
        EXPECT_EQ(result.rows, 3);
        EXPECT_EQ(result.legend_height, 4 * 250 + 200);
        EXPECT_GT(std::filesystem::file_size(output), 1000u);

        const auto lines = Trace(trace_path);
        std::vector<std::string> calls;
        std::size_t lines_drawn = 0;
        for (const auto& line : lines) {
            if (line.contains("call")) {
                calls.push_back(line["call"]);
            } else if (line["op"] == "DrawHorizontalLine") {
                ++lines_drawn;
            }
        }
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
        const auto header = std::find_if(lines.begin(), lines.end(), [](const json& line) {
            return line.value("op", "") == "DrawText";
        });
        ASSERT_NE(header, lines.end());
        EXPECT_EQ((*header)["args"],
                  json({300, 100, 10, "判\u3000\u3000\u3000\u3000\u3000\u3000\u3000定"}));
    }
}

TEST_F(LogRender, RefusesAnOutputItCannotWrite) {
    TraceFile trace(std::nullopt);
    RenderOptions options;
    options.output = directory / "log.bmp";
    EXPECT_THROW(RenderLog(*data_addon, *viewer, object, options, trace), std::invalid_argument);
}

}  // namespace
}  // namespace lithonote::host
