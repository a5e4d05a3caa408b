// The viewer add-on loaded afresh for each test, with the host accessers a log viewer gives.
#pragma once
#include <vector>

#include "common/version_code.h"
#include "host/drawing_trace.h"
#include "interface/viewer_exports.h"
#include "platform/utf8.h"
#include "tests/support/column_addon_host.h"

namespace lithonote::testing {

// The host's output language, answered by the accesser below.
inline std::int32_t g_language = 0x411;
inline int g_language_calls = 0;
inline std::int32_t LN_CDECL OutputLanguage() {
    ++g_language_calls;
    return g_language;
}

class ViewerTest : public ColumnAddonTest {
  protected:
    ViewerTest() : ColumnAddonTest("lithonote_viewer") {}
    void SetUp() override {
        ColumnAddonTest::SetUp();
        g_language = 0x411;
        g_language_calls = 0;
    }

    // insert position, caption, width and second width as get_column reports them.
    TColumnDescription Column(std::int32_t code = kLogViewerCode) const {
        TColumnDescription column{-5, u"untouched", -6, -7};
        Get<exports::GetColumn>()(code, &column);
        return column;
    }

    // Switches the legend through the add-on's settings record.
    void ShowLegend(bool shown) {
        TDwJsonObject settings(u"");
        AddJsonChild(settings, Record(u"TEXT_COLUMN_LOG_VIEWER_DLL",
                                      Members(MakeJsonBoolean(u"show_legend", shown))));
        ASSERT_EQ(Get<exports::GetSetting>()(&settings), 1);
    }

    void UseLanguage(std::int32_t language) {
        g_language = language;
        Get<exports::SetOutputLanguageAccesser>()(&OutputLanguage);
    }
};

}  // namespace lithonote::testing
