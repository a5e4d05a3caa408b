/*
 * Validates the text by splitting it at the first point into whole and fraction digit runs. It
 * then rounds the joined digits as a string, carrying leftward, and puts the point back.
 */
#include "util/text/format_decimal.h"

#include <algorithm>

namespace lithonote {

std::optional<std::u16string> FormatDecimal(std::u16string_view text, std::size_t decimals) {
    bool negative = false;
    if (!text.empty() && (text[0] == u'-' || text[0] == u'+')) {
        negative = text[0] == u'-';
        text.remove_prefix(1);
    }
    const auto point = text.find(u'.');
    std::u16string whole(text.substr(0, point));
    // Text after a second point keeps that point in the fraction, so the digit check below rejects
    // it.
    std::u16string fraction(point == std::u16string_view::npos ? u"" : text.substr(point + 1));
    const auto digits = [](const std::u16string& part) {
        return std::all_of(part.begin(), part.end(),
                           [](char16_t c) { return c >= u'0' && c <= u'9'; });
    };
    if ((whole.empty() && fraction.empty()) || !digits(whole) || !digits(fraction)) {
        return std::nullopt;
    }
    if (whole.empty()) {
        whole.assign(1, u'0');
    }
    // Only the first dropped digit decides: "2.675" with 2 decimals looks at '5' and rounds up,
    // while "2.6749" looks at '4' and does not.
    const bool round_up = fraction.size() > decimals && fraction[decimals] >= u'5';
    fraction.resize(decimals, u'0');
    std::u16string number = whole;
    number.append(fraction);
    for (std::size_t i = number.size(); round_up && i-- > 0;) {
        if (number[i] == u'9') {
            number[i] = u'0';
            if (i == 0) {
                // The carry runs out at the top: "9.995" with 2 decimals becomes "000", then
                // "1000", and shows as "10.00".
                number.insert(number.begin(), u'1');
            }
        } else {
            ++number[i];
            break;
        }
    }
    std::u16string shown = number.substr(0, number.size() - decimals);
    if (decimals > 0) {
        shown.push_back(u'.');
        shown.append(number, number.size() - decimals);
    }
    // This is tested after rounding, so "-0.004" with 2 decimals shows "0.00", but "-0.005" shows
    // "-0.01".
    const bool zero =
        std::all_of(number.begin(), number.end(), [](char16_t c) { return c == u'0'; });
    if (negative && !zero) {
        shown.insert(shown.begin(), u'-');
    }
    return shown;
}

}  // namespace lithonote
