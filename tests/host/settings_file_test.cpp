// lnhost's settings file with the real viewer add-on: records read for get_setting, the
// add-on's record replaced by what build_setting makes, every other record kept as it was.
#include "host/settings_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/addon_loading.h"
#include "interface/viewer_exports.h"

namespace lithonote::host {
namespace {

using json = nlohmann::ordered_json;

// Fixture giving each test its own settings file path in the temp directory. The path is named
// after the run's random seed and removed in TearDown, whether or not the test created the file.
class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        file = std::filesystem::temp_directory_path() /
               ("lithonote-settings-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json");
    }
    void TearDown() override { std::filesystem::remove(file); }
    // The ofstream is a temporary, so the text is flushed and the file closed by the end of this
    // statement, before any reader opens it.
    void WriteText(const std::string& text) const { std::ofstream(file) << text; }
    // ordered_json keeps each object's keys in file order, and the dump comparisons below rely on
    // that order.
    json ReadBack() const {
        std::ifstream in(file);
        return json::parse(in);
    }
    std::filesystem::path file;
};

// Of the two viewer records, get_setting takes the first. The rebuilt record carries that record's
// width 450 and show_legend false, not the second record's 999. Replace leaves one viewer record
// where there were two, while the other record keeps even its 5000000000.
TEST_F(SettingsFileTest, ViewerRecordIsReadAndReplacedOthersKept) {
    WriteText(R"([
      {"dll_name": "OTHER_DLL", "z": 1.5, "a": [1, 2], "big": 5000000000},
      {"dll_name": "TEXT_COLUMN_LOG_VIEWER_DLL", "width": 450, "show_legend": false},
      {"dll_name": "TEXT_COLUMN_LOG_VIEWER_DLL", "width": 999}
    ])");
    const json original = ReadBack();
    AddonLibrary viewer(DefaultAddonDirectory(), "lithonote_viewer");
    SettingsFile settings(file);
    const auto container = settings.Container();
    EXPECT_EQ(container->Kind, kJsonKindArray);
    ASSERT_EQ(JsonChildCount(*container), 3);
    EXPECT_EQ(viewer.Export<exports::GetSetting>()(container.get()), 1);

    TDwJsonArray built;
    viewer.Export<exports::BuildSetting>()(&built);
    settings.Replace(u"TEXT_COLUMN_LOG_VIEWER_DLL", built);
    settings.Write();

    const json written = ReadBack();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0], original[0]);  // untouched, numbers and order as they were
    EXPECT_EQ(written[1].dump(),
              R"({"dll_name":"TEXT_COLUMN_LOG_VIEWER_DLL","insert_pos":19,"width":450,)"
              R"("show_legend":false})");
}

// The kinds follow the ordered keys s, i, b, f, big, o and a. f and big share s's kind 8, and
// FromDw gives them back as the strings "1.5" and "4294967296", while -3 stays a number.
TEST_F(SettingsFileTest, ValuesBecomeTheAddonsKinds) {
    const auto value = ToDw("", json::parse(R"({"s": "x", "i": -3, "b": true, "f": 1.5,
                                                "big": 4294967296, "o": {"k": 1},
                                                "a": [2, "y", [], {"k": 3}]})"));
    const auto& object = dynamic_cast<const TDwJsonObject&>(*value);
    ASSERT_EQ(JsonChildCount(object), 7);
    const std::int32_t kinds[] = {8, 9, 11, 8, 8, 2, 1};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(object.Children[i]->Kind, kinds[i]);
    }
    EXPECT_EQ(JsonGetString(object, u"f", u""), u"1.5");
    EXPECT_EQ(FromDw(object).dump(),
              R"({"s":"x","i":-3,"b":true,"f":"1.5","big":"4294967296","o":{"k":1},)"
              R"("a":[2,"y",[],{"k":3}]})");
}

// Found by fuzzing: a file of thirty thousand nested arrays overflowed the stack.
TEST_F(SettingsFileTest, NestingDeeperThanTheLimitIsRefused) {
    // The outer array and `levels` arrays inside it. Two strings, not "[" + ..., which GCC 12's
    // -Wrestrict misreads in an optimised build.
    const auto nested = [](int levels) {
        // levels inner arrays plus the outer one, so nested(2) is [[[]]].
        const auto count = static_cast<std::size_t>(levels) + 1;
        return std::string(count, '[') + std::string(count, ']');
    };
    // One level under the limit is still read, giving an outer array with one child.
    WriteText(nested(kMaxSettingsDepth - 1));
    EXPECT_EQ(JsonChildCount(*SettingsFile(file).Container()), 1);
    for (const int levels : {kMaxSettingsDepth, 30000}) {
        WriteText(nested(levels));
        EXPECT_THROW(SettingsFile{file}, std::runtime_error) << levels;
    }
}

// A file that does not exist reads as an empty array. An object root, a cut-off array and text
// that is not JSON each throw.
TEST_F(SettingsFileTest, MissingFileIsEmptyAndOtherShapesAreRefused) {
    EXPECT_EQ(JsonChildCount(*SettingsFile(file).Container()), 0);
    for (const char* text : {"{}", "[1,", "not json"}) {
        WriteText(text);
        EXPECT_THROW(SettingsFile{file}, std::runtime_error) << text;
    }
}

}  // namespace
}  // namespace lithonote::host
