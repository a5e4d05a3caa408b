// The viewer's and the sheet's settings dialogs as real windows (run under wine on a virtual
// display): a host window bound with set_window_handle, an owner that gives no presenter so
// that the add-on shows its own windows, and a person's actions as window messages.
#include <gtest/gtest.h>

#include "host/host_window.h"
#include "interface/frame_exports.h"
#include "interface/viewer_exports.h"
#include "tests/support/column_addon_host.h"
#include "tests/support/fake_menu.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/win32/png_pixels.h"

// windows.h after the project's headers: its macros would rename their functions.
#include <windows.h>

#include "ui/script/window_script.h"
#include "ui/win32/form_windows.h"

namespace lithonote::testing {
namespace {

// The host's log columns: 標高 (6), 記事 (24), 柱状図 (47).
std::int32_t LN_CDECL ThreeColumns(std::int32_t index, std::int32_t* type, char16_t* buffer,
                                   std::int32_t capacity) {
    static const std::pair<std::int32_t, std::u16string> columns[] = {
        {6, u"標高"}, {24, u"記事"}, {47, u"柱状図"}};
    if (index == -1) {
        return 3;
    }
    const auto& [column_type, caption] = columns[index];
    *type = column_type;
    const auto length = static_cast<std::int32_t>(caption.size());
    if (capacity >= length) {
        std::copy(caption.begin(), caption.end(), buffer);
    }
    return length;
}

std::int32_t LN_CDECL NoColumns(std::int32_t, std::int32_t*, char16_t*, std::int32_t) {
    return 0;
}

// What the host window looked like while a form was open: whether it took input, and whether
// the form was owned by it.
struct OwnerWhileOpen {
    HWND host = nullptr;
    bool seen = false;
    bool host_enabled = true;
    bool owned_by_host = false;
};
OwnerWhileOpen g_owner;

VOID CALLBACK WatchOwner(HWND, UINT, UINT_PTR, DWORD) {
    HWND form = ::FindWindowW(ui::win32::kFormClass, nullptr);
    if (form != nullptr && ::IsWindowVisible(form) && !g_owner.seen) {
        g_owner.seen = true;
        g_owner.host_enabled = ::IsWindowEnabled(g_owner.host) != FALSE;
        g_owner.owned_by_host = ::GetWindow(form, GW_OWNER) == g_owner.host;
    }
}

class RealDialogs : public ColumnAddonTest {
  protected:
    explicit RealDialogs(std::string stem) : ColumnAddonTest(std::move(stem)) {}
    void SetUp() override {
        ColumnAddonTest::SetUp();
        Get<SetWindowHandleFn>("set_window_handle")(window.Handle());
        g_owner = {static_cast<HWND>(window.Handle())};
    }

    // Plays the script on the real windows while the call shows them.
    template <typename Call>
    std::int32_t Play(const std::string& script, Call call) {
        ui::win32::TWindowScript player;
        EXPECT_TRUE(player.Load(script)) << player.Failure();
        player.SetScreenshotFolder((shots / "").parent_path().string());
        player.Start();
        const UINT_PTR watch = ::SetTimer(nullptr, 0, 25, &WatchOwner);
        const std::int32_t result = call();
        ::KillTimer(nullptr, watch);
        player.Finish();
        EXPECT_FALSE(player.Stopped()) << player.Failure();
        screenshots = player.Screenshots();
        messages = player.messages;
        return result;
    }
    std::int32_t OnMenu(const std::string& script, std::int32_t tag) {
        FakeMenuItem item(u"msaTextColumnData", &real_owner);
        item.tag = tag;
        return Play(script, [&] { return Get<OnMenuFn>("on_menu")(&item); });
    }
    // A member of the add-on's settings record as build_setting writes it now.
    std::int32_t Setting(const char16_t* key) {
        const auto settings = Built();
        const TDwJsonObject* record = JsonObjectAt(*settings, 0);
        return record != nullptr ? JsonGetInteger(*record, key, -1) : -1;
    }

    host::HostWindow window{u"host"};
    // No presenter: the add-on shows its own windows, owned by the host window.
    host::HostOwner real_owner{nullptr, window.Handle()};
    TempFolder shots;
    std::vector<std::string> screenshots;
    std::vector<std::u16string> messages;
};

class RealViewerDialog : public RealDialogs {
  protected:
    RealViewerDialog() : RealDialogs("lithonote_viewer") {}
    void SetUp() override {
        RealDialogs::SetUp();
        Get<SetGetColumnAccesserFn>("set_get_column_accesser")(&ThreeColumns);
    }
    void ExpectSettings(std::int32_t insert_pos, std::int32_t width, bool show_legend) {
        EXPECT_EQ(Setting(u"insert_pos"), insert_pos);
        EXPECT_EQ(Setting(u"width"), width);
        const auto settings = Built();
        const TDwJsonObject* record = JsonObjectAt(*settings, 0);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(JsonGetBoolean(*record, u"show_legend", !show_legend), show_legend);
    }
};

TEST_F(RealViewerDialog, TypedIntoChosenAndConfirmedOverTheDisabledHostWindow) {
    EXPECT_EQ(OnMenu("choose InsertPosSelectCombo 記事\n"
                     "click WidthEdit\n"
                     "key Ctrl+A\n"
                     "type 450\n"
                     "click ShowLegendCheck\n"
                     "click ApplyButton\n",
                     0x2001300),
              2);
    ExpectSettings(24, 450, false);
    EXPECT_TRUE(g_owner.seen);
    EXPECT_FALSE(g_owner.host_enabled);
    EXPECT_TRUE(g_owner.owned_by_host);
    EXPECT_TRUE(::IsWindowEnabled(static_cast<HWND>(window.Handle())));
    EXPECT_EQ(::FindWindowW(ui::win32::kFormClass, nullptr), nullptr);
}

TEST_F(RealViewerDialog, CancelledOrClosedChangesNothing) {
    const char* scripts[] = {
        "choose InsertPosSelectCombo 柱状図\nclick WidthEdit\ntype 5\nclick CancelButton\n",
        "key Down\nkey Tab\ntype 7\nclose\n",
        "key Tab\nkey Backspace\nkey Escape\n",  // the script ends: the person closes it
    };
    for (const char* script : scripts) {
        EXPECT_EQ(OnMenu(script, 0x2001300), 0) << script;
        ExpectSettings(19, 600, true);
    }
}

TEST_F(RealViewerDialog, TabAndShiftTabFollowTheDesignedOrder) {
    // To the check box and back to the apply button: Shift held through the keyboard state.
    EXPECT_EQ(Play("key Tab\nkey Tab\nkey Tab\nkey Tab\nkey Space\n"
                   "key Shift+Tab\nkey Shift+Tab\nkey Space\n",
                   [&] { return Get<ShowSettingFn>("show_setting")(&real_owner); }),
              1);
    ExpectSettings(10000, 600, false);
}

TEST_F(RealViewerDialog, FailureMessageIsARealBoxOverTheHostWindow) {
    Get<SetGetColumnAccesserFn>("set_get_column_accesser")(&NoColumns);
    EXPECT_EQ(OnMenu("", 0x2001300), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              u"設定画面を初期化できません。柱状図表示・印刷プログラムと通信に失敗しました");
    EXPECT_TRUE(screenshots.empty());
    ExpectSettings(19, 600, true);
}

TEST_F(RealViewerDialog, ScreenshotsAreTheDialogAsShownOpeningAndClosing) {
    EXPECT_EQ(OnMenu("click WidthEdit\nkey Ctrl+A\ntype 450\nclick ApplyButton\n", 0x2001300), 2);
    ASSERT_EQ(screenshots.size(), 2u);
    EXPECT_NE(screenshots[0].find("01-ViewSettingDialog-open.png"), std::string::npos);
    EXPECT_NE(screenshots[1].find("02-ViewSettingDialog-close.png"), std::string::npos);
    for (const auto& path : screenshots) {
        const PngPixels png = ReadPng(path);
        // The client area of 398 x 160 and a frame around it.
        EXPECT_GT(png.width, 398u) << path;
        EXPECT_GT(png.height, 160u) << path;
        EXPECT_GE(png.DistinctColours(), 4u) << path;
    }
}

class RealSheetDialog : public RealDialogs {
  protected:
    RealSheetDialog() : RealDialogs("lithonote_sheet") {}
    std::int32_t Width() { return Setting(u"width"); }
};

TEST_F(RealSheetDialog, TypedWidthIsKeptWhenConfirmedOnly) {
    EXPECT_EQ(OnMenu("type 320\nclick ApplyButton\n", 0x2001400), 2);
    EXPECT_EQ(Width(), 320);
    EXPECT_TRUE(g_owner.seen);
    EXPECT_FALSE(g_owner.host_enabled);
    EXPECT_EQ(OnMenu("type 1\nclick CancelButton\n", 0x2001400), 2);
    EXPECT_EQ(Width(), 320);
    // Typed at the end of the text, then Tab to the apply button and Enter on it.
    EXPECT_EQ(OnMenu("key End\ntype 5\nkey Tab\nkey Enter\n", 0x2001400), 2);
    EXPECT_EQ(Width(), 3205);
}

}  // namespace
}  // namespace lithonote::testing
