// The five entity references XML text may hold, for the reader that decodes them and the writer
// that escapes the characters they stand for.
#pragma once
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace lithonote::xml_detail {

// The five entity references, in the order the reader tries them.
struct Reference {
    std::u16string_view name;
    char16_t character;
};

inline constexpr Reference kReferences[] = {
    {u"amp", u'&'}, {u"apos", u'\''}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}};

// The reference that starts with the ampersand at `at`, or null. A name that ends the text is
// not a reference.
template <typename Char>
const Reference* ReferenceAt(std::basic_string_view<Char> text, std::size_t at) {
    if (at + 1 >= text.size()) {
        return nullptr;
    }
    const std::basic_string_view<Char> rest = text.substr(at + 1);
    const auto* reference =
        std::find_if(std::begin(kReferences), std::end(kReferences), [&rest](const Reference& r) {
            if constexpr (sizeof(Char) == 2) {
                return rest.size() > r.name.size() && rest.starts_with(r.name);
            } else {
                return rest.size() > r.name.size() &&
                       std::equal(r.name.begin(), r.name.end(), rest.begin(),
                                  [](char16_t a, Char b) { return a == b; });
            }
        });
    return reference != std::end(kReferences) ? reference : nullptr;
}

// The reference that stands for the character, or null.
inline const Reference* ReferenceFor(char16_t c) {
    switch (c) {
        case u'&':
            return &kReferences[0];
        case u'\'':
            return &kReferences[1];
        case u'<':
            return &kReferences[2];
        case u'>':
            return &kReferences[3];
        case u'"':
            return &kReferences[4];
        default:
            return nullptr;
    }
}

}  // namespace lithonote::xml_detail
