// The process's interned element names: found by their spelling, kept once however many
// threads add them, bounded in number, size and memory, and shared by the parses of a process.
#include "util/xml/interned_names.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/utf8.h"
#include "util/xml/xml_string.h"
#include "util/xml/xml_text.h"

namespace lithonote::xml_detail {
namespace {

using Bytes = std::basic_string_view<unsigned char>;

Bytes BytesOf(std::string_view text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

std::u16string Widen(std::string_view ascii) {
    std::u16string units;
    for (const char c : ascii) {
        units += static_cast<char16_t>(c);
    }
    return units;
}

std::uint32_t HashOf(std::string_view text) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>()(text));
}

TEST(InternedNames, FindsANameByItsSpellingAndKind) {
    InternedNames interned(100, 1 << 16);
    const std::string name = "\xE3\x83\x87\xE3\x83\xBC\xE3\x82\xBF";  // データ
    EXPECT_EQ(interned.Find(BytesOf(name), HashOf(name), 1), nullptr);
    const char16_t* kept = interned.Add(BytesOf(name), HashOf(name), 1, u"データ");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(std::u16string_view(kept, 3), u"データ");
    EXPECT_EQ(interned.Find(BytesOf(name), HashOf(name), 1), kept);
    // Added again, the first characters stay.
    EXPECT_EQ(interned.Add(BytesOf(name), HashOf(name), 1, u"データ"), kept);
    // The same bytes as UTF-16 are another spelling; a longer or shorter one is not this one.
    EXPECT_EQ(interned.Find(BytesOf(name), HashOf(name), 2), nullptr);
    const std::string longer = name + "_";
    EXPECT_EQ(interned.Find(BytesOf(longer), HashOf(name), 1), nullptr);
    EXPECT_EQ(interned.Find(BytesOf(name.substr(3)), HashOf(name), 1), nullptr);
    EXPECT_EQ(interned.Size(), 1u);
}

TEST(InternedNames, TakesNoMoreThanItsNamesSizesAndMemory) {
    InternedNames few(3, 1 << 16);
    std::vector<const char16_t*> kept;
    for (const std::string name : {"a", "b", "c", "d"}) {
        kept.push_back(few.Add(BytesOf(name), HashOf(name), 1, Widen(name)));
    }
    EXPECT_NE(kept[2], nullptr);
    EXPECT_EQ(kept[3], nullptr);
    EXPECT_TRUE(few.Full());
    EXPECT_EQ(few.Find(BytesOf("c"), HashOf("c"), 1), kept[2]);

    const std::string too_long(InternedNames::kMaxNameBytes + 1, 'x');
    EXPECT_EQ(few.Add(BytesOf(too_long), HashOf(too_long), 1, Widen(too_long)), nullptr);

    // One chunk of memory: names stop coming in before it overflows, and those in stay found.
    InternedNames small(2000, 16384);
    std::size_t added = 0;
    for (int i = 0; i < 2000; ++i) {
        const std::string name = "name_" + std::to_string(i) + std::string(40, 'n');
        if (small.Add(BytesOf(name), HashOf(name), 1, Widen(name)) != nullptr) {
            ++added;
        }
    }
    EXPECT_GT(added, 10u);
    EXPECT_LT(added, 200u);
    const std::string first = std::string("name_0").append(40, 'n');
    const char16_t* found = small.Find(BytesOf(first), HashOf(first), 1);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(std::u16string_view(found, first.size()), Widen(first));
}

TEST(InternedNames, ANameHeldByACopyOutlivesItsVocabulary) {
    const char16_t* kept = nullptr;
    const char16_t* let_go = nullptr;
    {
        InternedNames interned(10, 1 << 16);
        kept = interned.Add(BytesOf("kept"), HashOf("kept"), 1, u"kept");
        let_go = interned.Add(BytesOf("gone"), HashOf("gone"), 1, u"gone");
        ASSERT_NE(kept, nullptr);
        ASSERT_NE(let_go, nullptr);
        ShareString(kept);  // as a copy of a node's name does
    }
    // Under the address sanitizer a freed chunk would be caught here, and one never freed at
    // the end.
    EXPECT_EQ(std::u16string_view(kept, 4), u"kept");
    ReleaseString(kept);
}

TEST(InternedNames, ThreadsAddingTheSameNamesKeepOneOfEach) {
    InternedNames interned(1000, 1 << 18);
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i) {
        names.push_back("\xE5\x9C\xB0\xE5\xB1\xA4_" + std::to_string(i));  // 地層_i
    }
    std::vector<std::vector<const char16_t*>> seen(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < seen.size(); ++t) {
        threads.emplace_back([&names, &interned, &seen, t] {
            for (std::size_t k = 0; k < names.size(); ++k) {
                // Each thread goes its own way through the names.
                const std::string& name = names[(k * (t + 1) * 7) % names.size()];
                const std::u16string units = u"地層_" + Widen(name.substr(7));
                const char16_t* found = interned.Find(BytesOf(name), HashOf(name), 1);
                seen[t].push_back(
                    found != nullptr ? found : interned.Add(BytesOf(name), HashOf(name), 1, units));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(interned.Size(), names.size());
    for (std::size_t t = 0; t < seen.size(); ++t) {
        for (std::size_t k = 0; k < names.size(); ++k) {
            const std::string& name = names[(k * (t + 1) * 7) % names.size()];
            EXPECT_EQ(seen[t][k], interned.Find(BytesOf(name), HashOf(name), 1)) << name;
        }
    }
}

TEST(InternedNames, ParsesShareTheirElementNamesButNotTheirAttributeTexts) {
    const std::u16string text = u"<柱状図_凡例 色=\"赤\"><記号_名前>砂</記号_名前></柱状図_凡例>";
    const auto read = [&text](TDwXmlDocument& document, bool as_utf8) {
        if (as_utf8) {
            const std::string bytes =
                "<\xE6\x9F\xB1\xE7\x8A\xB6\xE5\x9B\xB3_\xE5\x87\xA1\xE4\xBE\x8B "
                "\xE8\x89\xB2=\"\xE8\xB5\xA4\"><\xE8\xA8\x98\xE5\x8F\xB7_\xE5\x90\x8D\xE5\x89\x8D>"
                "\xE7\xA0\x82</\xE8\xA8\x98\xE5\x8F\xB7_\xE5\x90\x8D\xE5\x89\x8D></"
                "\xE6\x9F\xB1\xE7\x8A\xB6\xE5\x9B\xB3_\xE5\x87\xA1\xE4\xBE\x8B>";
            return ParseUtf8(document, bytes, 3) == true;
        }
        return Parse(document, text, 1);
    };
    for (const bool as_utf8 : {false, true}) {
        TDwXmlDocument first;
        TDwXmlDocument second;
        ASSERT_TRUE(read(first, as_utf8));
        ASSERT_TRUE(read(second, as_utf8));
        const TDwXmlNode& one = *first.Root.Children.at(0);
        const TDwXmlNode& two = *second.Root.Children.at(0);
        EXPECT_EQ(one.Name, u"柱状図_凡例");
        EXPECT_EQ(one.Children.at(0)->Name, u"記号_名前");
        EXPECT_EQ(one.Attribute.Text, u"色=\"赤\"");
        EXPECT_NE(one.Attribute.Text.data(), two.Attribute.Text.data());
        if (!ProcessInternedNames().Full()) {
            EXPECT_EQ(one.Name.data(), two.Name.data());
            EXPECT_EQ(one.Children.at(0)->Name.data(), two.Children.at(0)->Name.data());
        }
    }
}

// The name read after a name is taken as the one that followed it before only when its bytes
// and their kind are the same: names of one length, one byte apart, and the same ASCII name read
// from UTF-16 after UTF-8.
TEST(InternedNames, TheNameThatFollowedLastIsTakenOnlyWhenSpeltAlike) {
    struct Case {
        std::u16string text;
        std::u16string names;  // of the children of the document element
    };
    const std::vector<Case> cases = {
        {u"<r><甲_一/><乙_一/><乙_一/></r>", u"甲_一 乙_一 乙_一 "},
        {u"<r><甲_一/><乙_二/><乙_一/></r>", u"甲_一 乙_二 乙_一 "},
        {u"<r><甲_一/><丙_一/><乙_二/></r>", u"甲_一 丙_一 乙_二 "},
        {u"<r><甲_一/><乙_一/><乙_二/></r>", u"甲_一 乙_一 乙_二 "},
        {u"<r><ab/><cd/></r>", u"ab cd "},
        {u"<r><ab/><ce/></r>", u"ab ce "},
    };
    const auto names = [](const TDwXmlDocument& document) {
        std::u16string all;
        for (const auto& child : document.Root.Children.at(0)->Children) {
            all += child->Name.view();
            all += u' ';
        }
        return all;
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& one : cases) {
            TDwXmlDocument from_utf8;
            TDwXmlDocument from_utf16;
            ASSERT_TRUE(ParseUtf8(from_utf8, platform::ToUtf8(one.text), 3) == true);
            ASSERT_TRUE(Parse(from_utf16, one.text, 1));
            EXPECT_EQ(names(from_utf8), one.names);
            EXPECT_EQ(names(from_utf16), one.names);
        }
    }
}

}  // namespace
}  // namespace lithonote::xml_detail
