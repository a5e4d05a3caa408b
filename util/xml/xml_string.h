// The names and texts of XML nodes: an immutable UTF-16 string behind one pointer, the empty
// string a null pointer. Copies share the characters through a reference count. The strings a
// parse makes sit in the memory blocks of its nodes and are counted with them, so that reading
// a tree takes no heap block per name or text; its names and attribute texts are interned, and
// a node holds them without counting (its block holds their block for all its nodes). A string
// made any other way is a heap block of its own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace lithonote {

namespace xml_detail {

// What precedes a string's characters: how far back its block's count sits, and its length.
struct StringHead {
    std::uint32_t block_offset;
    std::uint32_t length;
};

class NodeBlockFiller;

// The head before the characters at `units`.
inline StringHead HeadOf(const char16_t* units) noexcept {
    StringHead head;
    std::memcpy(&head, reinterpret_cast<const unsigned char*>(units) - sizeof(head), sizeof(head));
    return head;
}

// The characters of a new heap block of one string; text is not empty.
const char16_t* MakeOwnString(std::u16string_view text);
// One holder more or less of the characters; the last one gone frees their block.
void ShareString(const char16_t* units) noexcept;
void ReleaseString(const char16_t* units) noexcept;

}  // namespace xml_detail

class TDwXmlString {
  public:
    TDwXmlString() noexcept = default;
    explicit TDwXmlString(std::u16string_view text)
        : units_(text.empty() ? nullptr : xml_detail::MakeOwnString(text)) {}
    explicit TDwXmlString(const std::u16string& text) : TDwXmlString(std::u16string_view(text)) {}
    explicit TDwXmlString(const char16_t* text) : TDwXmlString(std::u16string_view(text)) {}
    // A copy counts itself a holder, also of a string its node held without counting.
    TDwXmlString(const TDwXmlString& other) noexcept : units_(other.Units()) {
        if (units_ != nullptr) {
            xml_detail::ShareString(units_);
        }
    }
    // A string its node holds without counting stays there, and the new one counts itself.
    TDwXmlString(TDwXmlString&& other) noexcept : units_(other.units_) {
        if (Uncounted()) {
            units_ = Units();
            xml_detail::ShareString(units_);
        } else {
            other.units_ = nullptr;
        }
    }
    ~TDwXmlString() {
        if (units_ != nullptr && !Uncounted()) {
            xml_detail::ReleaseString(units_);
        }
    }

    TDwXmlString& operator=(const TDwXmlString& other) noexcept {
        TDwXmlString(other).swap(*this);
        return *this;
    }
    TDwXmlString& operator=(TDwXmlString&& other) noexcept {
        TDwXmlString(std::move(other)).swap(*this);
        return *this;
    }
    TDwXmlString& operator=(std::u16string_view text) {
        TDwXmlString(text).swap(*this);
        return *this;
    }
    TDwXmlString& operator=(const std::u16string& text) {
        return *this = std::u16string_view(text);
    }
    TDwXmlString& operator=(const char16_t* text) { return *this = std::u16string_view(text); }
    // A new string of both: the characters are never changed in place.
    TDwXmlString& operator+=(std::u16string_view text) {
        if (!text.empty()) {
            *this = std::u16string(view()).append(text);
        }
        return *this;
    }

    bool empty() const noexcept { return units_ == nullptr; }
    std::size_t size() const noexcept {
        if (units_ == nullptr) {
            return 0;
        }
        return xml_detail::HeadOf(Units()).length;
    }
    std::size_t length() const noexcept { return size(); }
    // Not terminated: read size() units.
    const char16_t* data() const noexcept { return units_ != nullptr ? Units() : u""; }
    const char16_t* begin() const noexcept { return data(); }
    const char16_t* end() const noexcept { return data() + size(); }
    char16_t operator[](std::size_t at) const noexcept { return Units()[at]; }
    char16_t front() const noexcept { return Units()[0]; }
    char16_t back() const noexcept { return Units()[size() - 1]; }

    std::u16string_view view() const noexcept { return {data(), size()}; }
    operator std::u16string_view() const noexcept { return view(); }  // NOLINT: reads as a view
    // Code that took the field as a standard string still does, as a copy.
    operator std::u16string() const { return str(); }  // NOLINT: as the field was
    std::u16string str() const { return std::u16string(view()); }

    void clear() noexcept { TDwXmlString().swap(*this); }
    void swap(TDwXmlString& other) noexcept { std::swap(units_, other.units_); }

    friend bool operator==(const TDwXmlString& a, const TDwXmlString& b) noexcept {
        return a.Units() == b.Units() || Same(a.view(), b.view());
    }
    friend bool operator==(const TDwXmlString& a, std::u16string_view b) noexcept {
        return Same(a.view(), b);
    }
    friend bool operator==(const TDwXmlString& a, const std::u16string& b) noexcept {
        return Same(a.view(), b);
    }
    friend bool operator==(const TDwXmlString& a, const char16_t* b) noexcept {
        return Same(a.view(), b);
    }
    // Spelt out for hosts built as C++17, which has no rewritten comparisons.
    friend bool operator==(std::u16string_view a, const TDwXmlString& b) noexcept { return b == a; }
    friend bool operator==(const std::u16string& a, const TDwXmlString& b) noexcept {
        return b == a;
    }
    friend bool operator==(const char16_t* a, const TDwXmlString& b) noexcept { return b == a; }
    template <typename Other>
    friend bool operator!=(const TDwXmlString& a, const Other& b) noexcept {
        return !(a == b);
    }
    friend bool operator!=(std::u16string_view a, const TDwXmlString& b) noexcept {
        return !(b == a);
    }
    friend bool operator!=(const std::u16string& a, const TDwXmlString& b) noexcept {
        return !(b == a);
    }
    friend bool operator!=(const char16_t* a, const TDwXmlString& b) noexcept { return !(b == a); }
    friend bool operator<(const TDwXmlString& a, const TDwXmlString& b) noexcept {
        return a.view() < b.view();
    }

    friend std::u16string operator+(std::u16string a, const TDwXmlString& b) {
        return std::move(a.append(b.view()));
    }
    friend std::u16string operator+(const TDwXmlString& a, std::u16string_view b) {
        return std::u16string(a.view()).append(b);
    }
    friend std::u16string operator+(const TDwXmlString& a, const char16_t* b) {
        return std::u16string(a.view()).append(b);
    }

  private:
    friend class xml_detail::NodeBlockFiller;

    // Takes over one holder's share of characters made by a parse.
    static TDwXmlString Adopt(const char16_t* units) noexcept {
        TDwXmlString string;
        string.units_ = units;
        return string;
    }
    // Puts characters that the field's node holds through its block into an empty field,
    // uncounted.
    static void PutUncounted(TDwXmlString& field, const char16_t* units) noexcept {
        field.units_ =
            reinterpret_cast<const char16_t*>(reinterpret_cast<std::uintptr_t>(units) | kUncounted);
    }

    // A tagged pointer: characters are two-byte aligned, so the pointer's low bit is free; set,
    // it says that this string holds them without counting.
    static constexpr std::uintptr_t kUncounted = 1;
    bool Uncounted() const noexcept {
        return (reinterpret_cast<std::uintptr_t>(units_) & kUncounted) != 0;
    }
    const char16_t* Units() const noexcept {
        return reinterpret_cast<const char16_t*>(reinterpret_cast<std::uintptr_t>(units_) &
                                                 ~kUncounted);
    }

    // The standard comparison of char16_t goes a unit at a time; names are compared often.
    static bool Same(std::u16string_view a, std::u16string_view b) noexcept {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
    }

    const char16_t* units_ = nullptr;
};

}  // namespace lithonote
