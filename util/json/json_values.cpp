/*
 * Gives the JSON value classes their behaviour. The base's conversions and Add throw
 * EDwJsonValueError, and each scalar overrides only the forms it can give. Both containers pass
 * Add on to Take, which wraps the raw child in a shared_ptr. The free helpers make values, hand
 * them to a container with ownership moving only on success, and read children by index or by
 * first matching key. The closing static_asserts pin the calling convention of Add and AsString.
 */
#include "util/json/json_values.h"

#include <type_traits>

#include "platform/utf8.h"
#include "util/text/string_to_int.h"

namespace lithonote {

TDwBasicJsonObject::~TDwBasicJsonObject() = default;

// The base forms all throw, so reading a container as a scalar, or asking a scalar to Add, raises
// EDwJsonValueError.
std::u16string TDwBasicJsonObject::AsString() const {
    throw EDwJsonValueError();
}

std::int32_t TDwBasicJsonObject::AsInteger() const {
    throw EDwJsonValueError();
}

bool TDwBasicJsonObject::AsBoolean() const {
    throw EDwJsonValueError();
}

bool TDwBasicJsonObject::Add(TDwBasicJsonObject* /*child*/) {
    throw EDwJsonValueError();
}

TDwBasicJsonArray::~TDwBasicJsonArray() {
    // Children go in order; one still held elsewhere survives.
    while (!Children.empty()) {
        Children.erase(Children.begin());
    }
}

bool TDwBasicJsonArray::Take(TDwBasicJsonObject* child) {
    if (child == nullptr || child->Parent != nullptr || child == this) {
        return false;
    }
    // From here the container's shared_ptr deletes the child once no other holder remains; Parent
    // being set makes any later Take refuse the same child.
    Children.push_back(std::shared_ptr<TDwBasicJsonObject>(child));
    child->Parent = this;
    return true;
}

bool TDwJsonObject::Add(TDwBasicJsonObject* child) {
    return Take(child);
}

bool TDwJsonArray::Add(TDwBasicJsonObject* child) {
    return Take(child);
}

std::int32_t TDwJsonString::AsInteger() const {
    return StrToInt(Value);
}

bool TDwJsonString::AsBoolean() const {
    // Only "true" in any letter case gives true; "yes", "1" or "truthy" give false rather than
    // throwing.
    if (Value.size() != 4) {
        return false;
    }
    std::u16string lower = Value;
    for (auto& c : lower) {
        if (c >= u'A' && c <= u'Z') {
            // Only ASCII letters are lowered; other characters stay as they are and so can never
            // match.
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
    }
    return lower == u"true";
}

std::u16string TDwJsonInteger::AsString() const {
    // For example, -42 becomes "-42" in ASCII digits, which are then widened to UTF-16 through the
    // UTF-8 helper.
    return platform::FromUtf8(std::to_string(Value));
}

std::unique_ptr<TDwJsonString> MakeJsonString(std::u16string key, std::u16string value) {
    return std::make_unique<TDwJsonString>(std::move(key), std::move(value));
}

std::unique_ptr<TDwJsonInteger> MakeJsonInteger(std::u16string key, std::int32_t value) {
    return std::make_unique<TDwJsonInteger>(std::move(key), value);
}

std::unique_ptr<TDwJsonBoolean> MakeJsonBoolean(std::u16string key, bool value) {
    return std::make_unique<TDwJsonBoolean>(std::move(key), value);
}

bool AddJsonChild(TDwBasicJsonObject& container, std::unique_ptr<TDwBasicJsonObject> child) {
    // The container only gets the raw pointer. Release comes after it has accepted, so a refused
    // child is still deleted by the unique_ptr when this returns.
    if (!container.Add(child.get())) {
        return false;
    }
    child.release();
    return true;
}

std::int32_t JsonChildCount(const TDwBasicJsonArray& container) {
    return static_cast<std::int32_t>(container.Children.size());
}

TDwJsonObject* JsonObjectAt(const TDwBasicJsonArray& container, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= container.Children.size()) {
        return nullptr;
    }
    // dynamic_cast gives null for strings, integers, booleans and arrays, so a wrong kind and a
    // wrong index look the same to the caller.
    return dynamic_cast<TDwJsonObject*>(container.Children[static_cast<std::size_t>(index)].get());
}

namespace {
const TDwBasicJsonObject* FirstWithKey(const TDwBasicJsonArray& container,
                                       std::u16string_view key) {
    for (const auto& child : container.Children) {
        // Children are searched in insertion order and null slots are skipped; a later child with
        // the same key is never reached.
        if (child && child->Key == key) {
            return child.get();
        }
    }
    return nullptr;
}
}  // namespace

std::u16string JsonGetString(const TDwBasicJsonArray& container, std::u16string_view key,
                             std::u16string fallback) {
    const auto* child = FirstWithKey(container, key);
    // The fallback covers only a missing key. A present child of the wrong form throws:
    // JsonGetInteger on an object child raises EDwJsonValueError, and on a string "abc" raises
    // EConvertError.
    return child != nullptr ? child->AsString() : fallback;
}

std::int32_t JsonGetInteger(const TDwBasicJsonArray& container, std::u16string_view key,
                            std::int32_t fallback) {
    const auto* child = FirstWithKey(container, key);
    return child != nullptr ? child->AsInteger() : fallback;
}

bool JsonGetBoolean(const TDwBasicJsonArray& container, std::u16string_view key, bool fallback) {
    const auto* child = FirstWithKey(container, key);
    return child != nullptr ? child->AsBoolean() : fallback;
}

}  // namespace lithonote

// Hosts and add-ons call each other's values with the C convention (the caller removes the
// arguments); on 32-bit Windows a member function would otherwise take the compiler's own.
static_assert(std::is_same_v<
              decltype(&lithonote::TDwBasicJsonObject::Add),
              bool (LN_CDECL lithonote::TDwBasicJsonObject::*)(lithonote::TDwBasicJsonObject*)>);
static_assert(std::is_same_v<decltype(&lithonote::TDwBasicJsonObject::AsString),
                             std::u16string (LN_CDECL lithonote::TDwBasicJsonObject::*)() const>);
