// Identity and handshake of the four add-ons, through the loaded shared libraries.
#include <gtest/gtest.h>

#include <chrono>

#include "common/handshake.h"
#include "host/addon_loading.h"
#include "interface/frame_exports.h"

namespace lithonote {
namespace {

class AddonFrame : public ::testing::TestWithParam<std::string> {
  protected:
    host::AddonLibrary library{host::DefaultAddonDirectory(), GetParam()};
};

TEST_P(AddonFrame, AnswersItsIdentifierAndCode) {
    const auto& expected = host::KnownAddon(GetParam());
    const auto identity = library.Identify();
    ASSERT_TRUE(identity.has_value());
    EXPECT_EQ(identity->first, expected.identifier);
    EXPECT_EQ(static_cast<std::uint32_t>(identity->second), expected.code);
}

TEST_P(AddonFrame, RefusesNullReferences) {
    const auto get_name = library.Export<exports::GetAdditionalName>();
    std::int32_t code = 0;
    HostString name;
    EXPECT_EQ(get_name(nullptr, &code), 0);
    EXPECT_EQ(get_name(&name, nullptr), 0);
}

TEST_P(AddonFrame, GenuineAnswersAgreeInBytesZeroAndTwo) {
    const std::uint32_t challenge = 0x9E3779B9;
    const auto first =
        library.Handshake(handshake::BuildTable(), challenge, handshake::CheckWordFor(challenge));
    const auto second =
        library.Handshake(handshake::BuildTable(), challenge, handshake::CheckWordFor(challenge));
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->genuine);
    EXPECT_TRUE(second->genuine);
    EXPECT_EQ(first->answer & 0x00FF00FFu, second->answer & 0x00FF00FFu);
}

TEST_P(AddonFrame, WrongCheckWordGetsAWrongAnswerAfterAtLeast64Ms) {
    const std::uint32_t challenge = 0x01020304;
    const std::uint16_t good = handshake::CheckWordFor(challenge);
    for (const std::uint16_t wrong :
         {static_cast<std::uint16_t>(good ^ 0x0080), static_cast<std::uint16_t>(good ^ 0x8000)}) {
        const auto start = std::chrono::steady_clock::now();
        const auto result = library.Handshake(handshake::BuildTable(), challenge, wrong);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        ASSERT_TRUE(result.has_value());
        EXPECT_GE(elapsed, std::chrono::milliseconds(64));
        // Not the answer the add-on would have given had the check passed.
        EXPECT_NE(result->answer,
                  handshake::AnswerFor(challenge, static_cast<std::uint8_t>(result->answer >> 8),
                                       static_cast<std::uint8_t>(wrong)));
    }
}

TEST_P(AddonFrame, WindowBindingOnlyInUserInterfaceAddons) {
    const bool has_window = library.FindExport<exports::SetWindowHandle>() != nullptr;
    EXPECT_EQ(has_window, GetParam() != "lithonote_data");
    if (has_window) {
        int fake_window = 0;
        library.Export<exports::SetWindowHandle>()(&fake_window);
    }
}

INSTANTIATE_TEST_SUITE_P(All, AddonFrame,
                         ::testing::Values("lithonote_data", "lithonote_editor", "lithonote_viewer",
                                           "lithonote_sheet"),
                         [](const auto& test_param) { return test_param.param; });

TEST(AddonLoading, MissingLibraryIsAClearError) {
    try {
        host::AddonLibrary missing(host::DefaultAddonDirectory(), "lithonote_nothing");
        FAIL() << "loaded a library that does not exist";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("lithonote_nothing"), std::string::npos);
    }
}

TEST(AddonLoading, MissingExportIsAClearError) {
    host::AddonLibrary data_addon(host::DefaultAddonDirectory(), "lithonote_data");
    EXPECT_EQ(data_addon.FindExport<exports::SetWindowHandle>(), nullptr);
    EXPECT_EQ(data_addon.FindExport("set_window_handl"), nullptr);
    try {
        data_addon.Export<exports::SetWindowHandle>();
        FAIL() << "found set_window_handle in the data add-on";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("lithonote_data"), std::string::npos) << message;
        EXPECT_NE(message.find("set_window_handle"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace lithonote
