// A parse that runs out of memory at any of its allocations: it says it failed (or, before it
// has read a node, lets the failure through), keeps a tree whose every node knows its parent,
// and touches nothing out of bounds (the sanitizers watch).
// This binary's operator new can be told to fail from a given allocation on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "util/xml/xml_node.h"
#include "util/xml/xml_text.h"

namespace {

// Allocations left before they start to fail; negative: none fails.
long allocations_left = -1;
bool any_failed = false;

}  // namespace

void* operator new(std::size_t bytes) {
    if (allocations_left == 0) {
        any_failed = true;
        throw std::bad_alloc();
    }
    if (allocations_left > 0) {
        --allocations_left;
    }
    if (void* memory = std::malloc(bytes == 0 ? 1 : bytes)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace lithonote {
namespace {

// Whether every node under `node` names its parent.
bool ParentsHold(const TDwXmlNode& node) {
    for (const auto& child : node.Children) {
        if (child == nullptr || child->Parent != &node || !ParentsHold(*child)) {
            return false;
        }
    }
    return true;
}

// Nesting that grows the reader's stacks, siblings, texts of several pieces and references, a
// name longer than any seen before: every path of a parse that takes memory.
std::u16string Sample() {
    std::u16string text = u"<?xml version=\"1.0\"?>\r\n<根>";
    for (int i = 0; i < 12; ++i) {
        text += u"<段" + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u" x='1'>";
    }
    text +=
        u"<葉>一<b/>二 &amp; 三</葉><メモリ不足の試験にだけ現れるとても長い名前>x</"
        u"メモリ不足の試験にだけ現れるとても長い名前>";
    for (int i = 11; i >= 0; --i) {
        text += u"</段" + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u">\r\n\t";
    }
    for (int i = 0; i < 40; ++i) {
        text += u"<行><深度>" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) +
                u"</深度><記事>砂 礫</記事></行>";
    }
    return text + u"</根>";
}

std::string Utf8Of(std::u16string_view text) {
    std::string bytes;
    for (const char16_t c : text) {
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | (c >> 6));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xE0 | (c >> 12));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

TEST(XmlOutOfMemory, AParseThatRunsOutAnywhereSaysSoAndKeepsAWholeTree) {
    const std::u16string text = Sample();
    const std::string bytes = Utf8Of(text);
    for (const bool utf8 : {false, true}) {
        long failing_from = 0;
        for (;; ++failing_from) {
            auto document = std::make_unique<TDwXmlDocument>();
            any_failed = false;
            allocations_left = failing_from;
            bool read = false;
            try {
                read = utf8 ? ParseUtf8(*document, bytes, 3).value_or(false)
                            : Parse(*document, text, 1);
            } catch (const std::bad_alloc&) {
                // before a node is read: the reader's own start-up
            }
            allocations_left = -1;
            ASSERT_TRUE(ParentsHold(document->Root)) << "failing from " << failing_from;
            if (!any_failed) {
                EXPECT_TRUE(read);
                break;
            }
            EXPECT_FALSE(read) << "failing from " << failing_from;
        }
        // The parse took memory many times: each of those places was made to fail.
        EXPECT_GT(failing_from, 5) << (utf8 ? "UTF-8" : "UTF-16");
    }
}

}  // namespace
}  // namespace lithonote
