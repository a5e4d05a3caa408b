#include "sdk/boring_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/utf8.h"
#include "util/xml/encoding_detection.h"

namespace lithonote::sdk {
namespace {

// What the element names of boring files are made of: kanji, kana, ASCII letters and digits,
// and "_". A name decoded in another encoding than its own holds other characters (half-width
// katakana, U+FFFD, symbols).
bool NameCharacter(char16_t c) {
    return (c >= u'\u4E00' && c <= u'\u9FFF') || (c >= u'\u3041' && c <= u'\u30FF') ||
           (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
           c == u'_';
}

// The first element name below `node` that is not made of those characters, or nothing; the
// number of elements into `count`.
std::optional<std::u16string> StrangeName(const TDwXmlNode& node, std::size_t& count) {
    for (const auto& child : node.Children) {
        if (child->NodeType != kXmlElement) {
            continue;
        }
        ++count;
        const std::u16string name = child->Name.str();
        if (name.empty() || !std::all_of(name.begin(), name.end(), NameCharacter)) {
            return name;
        }
        if (auto strange = StrangeName(*child, count)) {
            return strange;
        }
    }
    return std::nullopt;
}

// Every real boring in the test data, read as a host reads it: all of them are UTF-8, whatever
// their declarations say, and their names come out whole.
TEST(BoringFileRead, EveryRealBoringKeepsItsElementNames) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(LITHONOTE_BED_FUKUI)) {
        if (entry.path().extension() == ".xml") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 40u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        BoringFile boring(file);
        EXPECT_EQ(boring.Encoding(), kEncodingUtf8);
        EXPECT_TRUE(boring.Faults().empty());
        EXPECT_EQ(platform::ToUtf8(boring.Boring().Name), "ボーリング情報");
        std::size_t count = 0;
        const auto strange = StrangeName(boring.Boring(), count);
        EXPECT_FALSE(strange) << platform::ToUtf8(strange.value_or(u""));
        EXPECT_GT(count, 20u);  // a boring's title, its layers and more
    }
}

}  // namespace
}  // namespace lithonote::sdk
