// A column's depth texts read through the data add-on's two-call export: every row in order
// with its depth, and an answer outside the protocol refused with the row and the answer.
#include "sdk/depth_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_column_data.h"
#include "platform/dynamic_library.h"
#include "sdk/data_object.h"

namespace lithonote::sdk {
namespace {

TEST(ReadDepthTexts, EveryRowOfTheDataAddonInOrderWithItsDepth) {
    const AddonLibrary data_addon(platform::ExecutableDirectory(), "lithonote_data");
    const DataObject data(data_addon);
    TTextColumnData* column = AsTextColumnData(data.Get());
    ASSERT_NE(column, nullptr);
    // A depth and a text, no depth, an empty text, a long text.
    const std::vector<std::pair<std::int32_t, std::u16string>> written{
        {150, u"液"},
        {TDepth().ScaledValue, u"x"},
        {1000, u""},
        {1250, std::u16string(300, u'砂')}};
    for (const auto& [scaled, text] : written) {
        TDepthTextObject& row = column->AddRow();
        row.Depth = TDepth(scaled);
        row.Text = text;
    }
    const std::vector<DepthText> read = ReadDepthTexts(data_addon, data.Get());
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].depth.ScaledValue, written[i].first) << i;
        EXPECT_EQ(read[i].text, written[i].second) << i;
    }
    EXPECT_TRUE(read[1].depth.IsNull());
    EXPECT_TRUE(ReadDepthTexts(data_addon, data.Get(), 1).empty());  // the type has one column
}

struct FaultCase {
    std::int32_t column;
    const char* message;  // after the add-on's file name
};

TEST(ReadDepthTexts, AnAnswerOutsideTheProtocolNamesTheRowAndTheAnswer) {
    const AddonLibrary faulty(LITHONOTE_FAULTY_DATA_ADDON);
    ASSERT_EQ(ReadDepthTexts(faulty, nullptr, 0).at(0).text, u"ok");
    const std::vector<FaultCase> cases{
        {1, "get_depth_text_count answered -1 for column 1"},
        {2, "get_depth_text answered 0 for the size of row 1"},
        {3, "get_depth_text answered -1 for the size of row 0"},
        {4, "get_depth_text answered 4 for the text of row 0 in 3 units"},
    };
    for (const FaultCase& fault : cases) {
        try {
            ReadDepthTexts(faulty, nullptr, fault.column);
            ADD_FAILURE() << "column " << fault.column << " was read";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), faulty.File().string() + ": " + fault.message);
        }
    }
}

}  // namespace
}  // namespace lithonote::sdk
