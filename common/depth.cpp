#include "common/depth.h"

#include <algorithm>
#include <cstdlib>

#include "util/text/string_to_int.h"

namespace lithonote {
namespace {

// Ten to the given power; the rules only support up to 8 decimals, so larger counts are held
// at 18, the last power a 64-bit integer carries.
std::int64_t PowerOfTen(unsigned exponent) {
    std::int64_t p = 1;
    for (unsigned i = 0; i < std::min(exponent, 18u); ++i) {
        p *= 10;
    }
    return p;
}

std::u16string Decimal(std::int64_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

bool AllDecimalDigits(std::u16string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// -1, 0 or 1 as |a| (with da decimals) is below, equal to or above |b| (with db decimals).
bool ConvertsToInteger(std::u16string_view text) {
    const auto value = TryStrToInt(text);
    return value && !IsUndefinedValue(*value);
}

int CompareMagnitudes(std::int64_t a, unsigned da, std::int64_t b, unsigned db) {
    if (da == db) {
        return a < b ? -1 : a > b ? 1 : 0;
    }
    const bool a_finer = da > db;
    const std::int64_t finer = a_finer ? a : b;
    const std::int64_t coarser = a_finer ? b : a;
    const std::int64_t p = PowerOfTen(a_finer ? da - db : db - da);
    const std::int64_t quotient = finer / p;
    int finer_vs_coarser = 0;
    if (quotient != coarser) {
        finer_vs_coarser = quotient < coarser ? -1 : 1;
    } else if (finer % p != 0) {
        finer_vs_coarser = 1;
    }
    return a_finer ? finer_vs_coarser : -finer_vs_coarser;
}

}  // namespace

TDepth::TDepth(std::u16string_view text)
    : TMeter(kKindWordFromText, kUndefinedValue, kDepthDigits) {
    SetText(text);
}

std::u16string TDepth::GetText() const {
    if (IsNull()) {
        return {};
    }
    const std::int64_t p = PowerOfTen(Digits);
    const std::int64_t value = ScaledValue;
    std::u16string text;
    if (value / p == 0 && value < 0) {
        text = u"-";
    }
    text += Decimal(value / p);
    const std::u16string fraction = u"00" + Decimal(std::llabs(value) % p);
    const std::size_t start =
        fraction.size() > 4 ? fraction.size() - 5 : 0;  // 1-based position length-4, at least 1
    text += u'.';
    text += fraction.substr(start, 2);
    return text;
}

void TDepth::SetText(std::u16string_view text) {
    const auto value = ParseDepthText(text, Digits);
    if (!value) {
        throw EConvertError("not a depth in metres");
    }
    ScaledValue = *value;
}

std::optional<std::int32_t> ParseDepthText(std::u16string_view text, std::uint16_t digits) {
    text = TrimControls(text);
    if (text.empty()) {
        return kUndefinedValue;
    }
    bool negative = false;
    if (text.front() == u'+' || text.front() == u'-') {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    const std::size_t dot = text.find(u'.');
    std::int64_t integer_part = 0;
    std::int64_t fraction = 0;
    if (dot == std::u16string_view::npos) {
        const auto whole = TryStrToInt(text);
        if (!whole) {
            return std::nullopt;
        }
        integer_part = *whole;
    } else {
        if (dot > 0) {
            const auto whole = TryStrToInt(text.substr(0, dot));
            if (!whole) {
                return std::nullopt;
            }
            integer_part = *whole;
        }
        // The decimals are padded with zeros and cut to the number of places kept. They are
        // plain digits: a sign there would silently subtract from the whole metres.
        std::u16string decimals(text.substr(dot + 1));
        decimals += u"00000000";
        decimals.resize(std::min<std::size_t>(digits, decimals.size()));
        if (digits > 0) {
            if (!AllDecimalDigits(decimals)) {
                return std::nullopt;
            }
            fraction = *TryStrToInt(decimals.substr(0, std::min<std::size_t>(9, decimals.size())));
        }
    }
    std::int64_t value = integer_part * PowerOfTen(digits) + fraction;
    if (negative) {
        value = -value;
    }
    // A depth that does not fit would wrap into another depth: refuse it as not a number.
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

bool IsDecimalText(std::u16string_view text) {
    if (text.empty()) {
        return false;
    }
    const std::size_t point = text.find(u'.');
    if (point == std::u16string_view::npos) {
        if (!ConvertsToInteger(text)) {
            return false;
        }
    } else if (!ConvertsToInteger(text.substr(0, point)) ||
               !ConvertsToInteger(text.substr(point + 1))) {
        return false;
    }
    // Integer parts alone are not enough: the value must also fit a depth.
    return ParseDepthText(text, kDepthDigits).has_value();
}

TDepth TryParseDepth(std::u16string_view text) {
    const auto value = IsDecimalText(text) ? ParseDepthText(text, kDepthDigits) : std::nullopt;
    return value ? TDepth(*value) : TDepth();
}

bool DepthLess(const TDepth& a, const TDepth& b) {
    if (a.Digits == b.Digits) {
        return a.ScaledValue < b.ScaledValue;
    }
    const bool a_negative = a.ScaledValue < 0;
    const bool b_negative = b.ScaledValue < 0;
    if (a_negative != b_negative) {
        return a_negative;
    }
    int order =
        CompareMagnitudes(std::llabs(a.ScaledValue), a.Digits, std::llabs(b.ScaledValue), b.Digits);
    if (a_negative) {
        order = -order;
    }
    return order < 0;
}

}  // namespace lithonote

// A host writes the three fields straight into its own depth object: in the hosts' 32-bit
// build the object must be laid out exactly as theirs. The 64-bit builds are held to their own
// sizes, so that a change of the layout shows in every build, not only in the hosts' one.
#include <cstddef>
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(lithonote::TDepth) == (sizeof(void*) == 8 ? 24 : 16));
static_assert(offsetof(lithonote::TDepth, KindWord) == (sizeof(void*) == 8 ? 8 : 4));
static_assert(offsetof(lithonote::TDepth, ScaledValue) == (sizeof(void*) == 8 ? 12 : 8));
static_assert(offsetof(lithonote::TDepth, Digits) == (sizeof(void*) == 8 ? 16 : 12));
#pragma GCC diagnostic pop
