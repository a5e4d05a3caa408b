// Settings records in a host's settings container: made with their "dll_name", found by it, and
// read member by member without letting one bad member stop the rest.
#include "ui_addon/settings_record.h"

#include <gtest/gtest.h>

#include "util/error/error_report.h"

namespace lithonote {
namespace {

// The same name serves as each record's "dll_name" value and as the search key.
constexpr char16_t kEditor[] = u"TEXT_COLUMN_BED_EDITOR_DLL";

TEST(NewSettingsRecord, IsAKeylessObjectHoldingOnlyTheDllName) {
    const auto record = NewSettingsRecord(kEditor);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Key, u"");
    // A new record has an empty key and exactly one child, a string member "dll_name" whose Parent
    // points back at the record.
    ASSERT_EQ(JsonChildCount(*record), 1);
    const auto& member = *record->Children.at(0);
    EXPECT_EQ(member.Kind, kJsonKindString);
    EXPECT_EQ(member.Key, u"dll_name");
    EXPECT_EQ(member.AsString(), kEditor);
    EXPECT_EQ(member.Parent, record.get());
}

TEST(FindAddonSetting, TakesTheFirstObjectNamingTheAddon) {
    TDwJsonObject settings;
    // Child 0 carries the right key and value but is a string, not an object, so the search passes
    // over it. Child 1 names another add-on.
    AddJsonChild(settings, MakeJsonString(u"dll_name", kEditor));  // not an object
    AddJsonChild(settings, NewSettingsRecord(u"TEXT_COLUMN_PAVO_DLL"));
    AddJsonChild(settings, NewSettingsRecord(kEditor));
    AddJsonChild(settings, NewSettingsRecord(kEditor));
    // Children 2 and 3 both match; the first, at index 2, is returned.
    EXPECT_EQ(FindAddonSetting(settings, kEditor), JsonObjectAt(settings, 2));
    // Names compare in full, so a prefix of the add-on name finds nothing, and so does an empty
    // name.
    EXPECT_EQ(FindAddonSetting(settings, u"TEXT_COLUMN_BED_EDITOR"), nullptr);
    EXPECT_EQ(FindAddonSetting(settings, u""), nullptr);
}

// Problems passed over go to the module's error list, one record each, naming the member.
class SettingsNotes : public ::testing::Test {
  protected:
    std::vector<std::u16string> NewNotes() const {
        std::vector<std::u16string> notes;
        // This returns only the messages added since the fixture was built. It relies on nothing
        // clearing the shared list during the test.
        for (std::size_t i = before_; i < ErrorList().size(); ++i) {
            notes.push_back(ErrorList()[i].Message);
        }
        return notes;
    }

  private:
    // The size is taken at construction, so notes left by earlier tests are not counted.
    std::size_t before_ = ErrorList().size();
};

TEST_F(SettingsNotes, ARecordWhoseNameIsAContainerIsPassedOverAndNoted) {
    TDwJsonObject settings;
    auto odd = std::make_unique<TDwJsonObject>();
    // The record's "dll_name" is an object, not a string. FindAddonSetting passes over that record
    // with one note and goes on to the next record.
    AddJsonChild(*odd, std::make_unique<TDwJsonObject>(u"dll_name"));
    AddJsonChild(settings, std::move(odd));
    AddJsonChild(settings, NewSettingsRecord(kEditor));
    EXPECT_EQ(FindAddonSetting(settings, kEditor), JsonObjectAt(settings, 1));
    EXPECT_EQ(NewNotes(), std::vector<std::u16string>{
                              u"settings member \"dll_name\" has no usable value; the setting "
                              u"was kept"});
}

TEST_F(SettingsNotes, UnusableMembersKeepTheirSettingAndAreNoted) {
    auto record = NewSettingsRecord(kEditor);
    // "width" holds a string, so the int keeps 600 and a note is added. "show" holds an object, so
    // the bool keeps true and a note is added. "insert_pos" reads 8. "missing" keeps 5 and adds no
    // note.
    AddJsonChild(*record, MakeJsonString(u"width", u"wide"));
    AddJsonChild(*record, std::make_unique<TDwJsonObject>(u"show"));
    AddJsonChild(*record, MakeJsonInteger(u"insert_pos", 8));
    std::int32_t width = 600;
    bool show = true;
    std::int32_t insert_pos = 19;
    std::int32_t missing = 5;
    ReadSettingMember(*record, u"width", width);
    ReadSettingMember(*record, u"show", show);
    ReadSettingMember(*record, u"insert_pos", insert_pos);
    ReadSettingMember(*record, u"missing", missing);
    EXPECT_EQ(width, 600);
    EXPECT_TRUE(show);
    EXPECT_EQ(insert_pos, 8);
    EXPECT_EQ(missing, 5);
    // The notes follow the order of the reads.
    EXPECT_EQ(NewNotes(),
              (std::vector<std::u16string>{
                  u"settings member \"width\" has no usable value; the setting was kept",
                  u"settings member \"show\" has no usable value; the setting was kept"}));
}

}  // namespace
}  // namespace lithonote
