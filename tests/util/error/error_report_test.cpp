/*
 * Shows error boxes and keeps a process-wide list of error records. ShowErrorMessage goes through
 * the platform message layer, which MessageRecorder captures for the test. SetShowMessages
 * switches that display off and on. AddError appends to the list that ErrorList reads, and
 * ClearErrorList empties it. Because every test in the process shares one list, tests measure from
 * its size on entry unless they clear it first.
 */
#include "util/error/error_report.h"

#include <gtest/gtest.h>

#include "tests/support/message_recorder.h"

namespace lithonote {
namespace {

TEST(ErrorReport, ShowsAPlainBoxWithoutCaptionEvenForAnEmptyMessage) {
    testing::MessageRecorder boxes;
    // An empty message still shows a box and still answers true. The caption is always empty and
    // the kind is Plain.
    EXPECT_TRUE(ShowErrorMessage(u"XMLファイルの解析に失敗しました"));
    EXPECT_TRUE(ShowErrorMessage(u""));
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[0], u"XMLファイルの解析に失敗しました");
    EXPECT_EQ(boxes.texts[1], u"");
    EXPECT_EQ(boxes.captions[0], u"");
    EXPECT_EQ(boxes.kinds[0], platform::MessageBoxKind::Plain);
}

TEST(ErrorReport, ShowsNothingWhenMessagesAreOff) {
    testing::MessageRecorder boxes;
    // Messages must start switched on. They are switched back on before the check, so later tests
    // in the process still get their boxes even if this expectation fails.
    ASSERT_TRUE(ShowMessages());
    SetShowMessages(false);
    EXPECT_FALSE(ShowErrorMessage(u"x"));
    SetShowMessages(true);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST(ErrorReport, KeepsRecordsInCallOrderWithTheArgumentsSwapped) {
    // Offsets start from the size on entry, because records from earlier tests stay in the shared
    // list.
    const std::size_t before = ErrorList().size();
    AddError(u"one", u"", u"");
    AddError(u"two", u"second", u"third");
    AddError(u"three", u"", u"");
    ASSERT_EQ(ErrorList().size(), before + 3);
    EXPECT_EQ(ErrorList()[before].Message, u"one");
    EXPECT_EQ(ErrorList()[before + 1].Message, u"two");
    // The second argument lands in Second and the third in Third. The first two records show that
    // empty extra arguments are kept as records too.
    EXPECT_EQ(ErrorList()[before + 1].Third, u"third");
    EXPECT_EQ(ErrorList()[before + 1].Second, u"second");
    EXPECT_EQ(ErrorList()[before + 2].Message, u"three");
}

TEST(ErrorReport, ClearingEmptiesTheListAndLaterRecordsStartAgain) {
    AddError(u"old", u"", u"");
    // After the clear, the next record sits at index 0 and is the only one in the list.
    ClearErrorList();
    EXPECT_TRUE(ErrorList().empty());
    AddError(u"new", u"", u"");
    ASSERT_EQ(ErrorList().size(), 1u);
    EXPECT_EQ(ErrorList()[0].Message, u"new");
}

}  // namespace
}  // namespace lithonote
