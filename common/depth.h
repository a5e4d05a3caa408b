// Fixed-point depths: metres as a signed 32-bit integer scaled by 10^Digits (always 5 here),
// never floating point. TDepth's fields are written by value into a host's own depth object,
// so their order and widths are binding.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/undefined_value.h"

namespace lithonote {

inline constexpr std::uint32_t kKindWordFromInteger = 0x11202;
inline constexpr std::uint32_t kKindWordFromText = 0x1202;
inline constexpr std::uint16_t kDepthDigits = 5;

class TBasicDataObject {
  public:
    // Virtual table order: GetText, destructor, SetText.
    virtual std::u16string GetText() const = 0;
    virtual ~TBasicDataObject() = default;
    virtual void SetText(std::u16string_view text) = 0;

    std::uint32_t KindWord;

  protected:
    explicit TBasicDataObject(std::uint32_t kind_word) : KindWord(kind_word) {}
    TBasicDataObject(const TBasicDataObject&) = default;
    TBasicDataObject& operator=(const TBasicDataObject&) = default;
};

class TBasicNumeric : public TBasicDataObject {
  protected:
    using TBasicDataObject::TBasicDataObject;
};

class TFixFloat : public TBasicNumeric {
  public:
    std::int32_t ScaledValue;
    std::uint16_t Digits;

  protected:
    TFixFloat(std::uint32_t kind_word, std::int32_t scaled_value, std::uint16_t digits)
        : TBasicNumeric(kind_word), ScaledValue(scaled_value), Digits(digits) {}
};

class TMeter : public TFixFloat {
  protected:
    using TFixFloat::TFixFloat;
};

class TDepth : public TMeter {
  public:
    // Made by default: no value yet.
    TDepth() : TMeter(kKindWordFromInteger, kUndefinedValue, kDepthDigits) {}
    // From a scaled integer (the undefined value is allowed).
    explicit TDepth(std::int32_t scaled_value)
        : TMeter(kKindWordFromInteger, scaled_value, kDepthDigits) {}
    // From text; throws EConvertError for a text that is not a depth (see SetText).
    explicit TDepth(std::u16string_view text);

    TDepth(const TDepth&) = default;
    // Copies the kind word, the value and the number of decimals.
    TDepth& operator=(const TDepth&) = default;
    ~TDepth() override = default;

    // Metres with two decimals, cut off, not rounded; empty when undefined.
    std::u16string GetText() const override;
    // Text to value, extra decimals cut off. Blank text gives the undefined value. Text that is
    // not a decimal number, or whose value does not fit ScaledValue, throws EConvertError and
    // leaves the value as it was.
    void SetText(std::u16string_view text) override;

    bool IsNull() const { return IsUndefinedValue(ScaledValue); }
    void SetNull() { ScaledValue = kUndefinedValue; }
};

// The scaled value SetText would store for the text with the given number of decimals:
// the undefined value for blank text, nothing for a text that is not a depth or overflows.
std::optional<std::int32_t> ParseDepthText(std::u16string_view text, std::uint16_t digits);

// Whether the text is a decimal number that an exchanged or edited depth takes: integer parts
// that convert to signed 32-bit integers (other than the undefined value), and a value that
// fits a depth.
bool IsDecimalText(std::u16string_view text);

// The depth of a text that IsDecimalText takes, extra decimals cut off; a null depth for any
// other text.
TDepth TryParseDepth(std::u16string_view text);

// Numeric order of two depths, possibly with different numbers of decimals; the undefined
// value takes part as the number it is and so comes first.
bool DepthLess(const TDepth& a, const TDepth& b);

class TBasicDepthDataObject {
  public:
    TBasicDepthDataObject() = default;
    TBasicDepthDataObject(const TBasicDepthDataObject&) = default;
    TBasicDepthDataObject& operator=(const TBasicDepthDataObject&) = default;
    virtual ~TBasicDepthDataObject() = default;

    TDepth Depth;
};

// One row of the text column: the bottom depth of an interval and its symbol.
class TDepthTextObject : public TBasicDepthDataObject {
  public:
    TDepthTextObject() = default;
    TDepthTextObject(const TDepthTextObject&) = default;
    TDepthTextObject& operator=(const TDepthTextObject&) = default;
    ~TDepthTextObject() override = default;

    std::u16string Text;
};

inline bool operator<(const TDepthTextObject& a, const TDepthTextObject& b) {
    return DepthLess(a.Depth, b.Depth);
}

}  // namespace lithonote
