/*
 * Spreads a short Japanese column header across its space. The form code picks a rule, and the
 * rule gives a gap string for each text length; that gap is put between every two characters. A
 * single character instead gets four ideographic spaces on each side. Other languages, other
 * forms, empty text and texts longer than six characters come back unchanged.
 */
#include "viewer/header_spacing.h"

#include <array>

#include "interface/host_callbacks.h"

namespace lithonote {
namespace {

constexpr char16_t kIdeographicSpace = u'\u3000';

// Example: "ABC" with gap G gives "AGBGC". Empty text gives empty.
std::u16string Interleave(std::u16string_view text, std::u16string_view gap) {
    std::u16string spaced;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0) {
            spaced += gap;
        }
        spaced += text[i];
    }
    return spaced;
}

// The gap between characters for texts of length 2 to 6; null for "unchanged".
struct TSpacingRule {
    // The entry for a text of length L is gaps[L - 2], so L = 2 uses gaps[0] and L = 6 uses
    // gaps[4].
    std::array<const char16_t*, 5> gaps;
};

constexpr TSpacingRule kNarrowForms{{u"\u3000\u3000\u3000\u3000\u3000\u3000\u3000",
                                     u"\u3000\u3000\u3000", u"\u3000", u" ", nullptr}};
constexpr TSpacingRule kWideForms{{u"\u3000\u3000\u3000\u3000\u3000\u3000\u3000",
                                   u"\u3000\u3000\u3000\u3000", u"\u3000 \u3000", u"\u3000 ",
                                   u"\u3000"}};

// Only these four form codes have a rule. Any other code leaves the header unchanged.
const TSpacingRule* RuleFor(std::int32_t form_code) {
    switch (form_code) {
        case 3400:
        case 4000:
            return &kNarrowForms;
        case 3600:
        case 4400:
            return &kWideForms;
        default:
            return nullptr;
    }
}

}  // namespace

std::u16string ApplyHeaderSpacing(std::u16string_view header, std::int32_t form_code,
                                  std::int32_t language) {
    const TSpacingRule* rule = RuleFor(form_code);
    if (language != kLanguageJapanese || rule == nullptr || header.empty() || header.size() > 6) {
        return std::u16string(header);
    }
    if (header.size() == 1) {
        const std::u16string pad(4, kIdeographicSpace);
        return pad + std::u16string(header) + pad;
    }
    // Example: a 4-character header reads gaps[2]. A null entry, such as kNarrowForms' entry for
    // six characters, returns the text as given.
    const char16_t* gap = rule->gaps[header.size() - 2];
    return gap == nullptr ? std::u16string(header) : Interleave(header, gap);
}

}  // namespace lithonote
