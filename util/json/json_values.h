// JSON values as the hosts lay them out: a host hands an add-on one of its containers, the
// add-on reads the children directly and adds objects of its own through the virtual Add, and
// the host owns what was added. Field order, virtual order and kind codes are binding.
#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "abi/abi.h"

namespace lithonote {

// The hosts fix no kind for arrays; 1 is this library's (the SDK's settings container).
inline constexpr std::int32_t kJsonKindArray = 1;
inline constexpr std::int32_t kJsonKindObject = 2;
inline constexpr std::int32_t kJsonKindString = 8;
inline constexpr std::int32_t kJsonKindInteger = 9;
inline constexpr std::int32_t kJsonKindBoolean = 11;

// Raised when a value has no such form (a container read as a scalar). It carries no message
// of its own; text that is not an integer raises EConvertError instead.
class EDwJsonValueError : public std::exception {
  public:
    const char* what() const noexcept override { return "JSON value has no such form"; }
};

class TDwBasicJsonObject {
  public:
    TDwBasicJsonObject(const TDwBasicJsonObject&) = delete;
    TDwBasicJsonObject& operator=(const TDwBasicJsonObject&) = delete;
    virtual ~TDwBasicJsonObject();
    virtual std::u16string LN_CDECL AsString() const;
    virtual std::int32_t LN_CDECL AsInteger() const;
    virtual bool LN_CDECL AsBoolean() const;
    // Containers take shared ownership of the child; scalars have no children.
    virtual bool LN_CDECL Add(TDwBasicJsonObject* child);

    bool IsValue;
    std::u16string Key;
    TDwBasicJsonObject* Parent = nullptr;
    std::int32_t Kind = 0;

  protected:
    TDwBasicJsonObject(bool is_value, std::u16string key, std::int32_t kind)
        : IsValue(is_value), Key(std::move(key)), Kind(kind) {}
};

class TDwBasicJsonArray : public TDwBasicJsonObject {
  public:
    ~TDwBasicJsonArray() override;
    bool LN_CDECL Add(TDwBasicJsonObject* child) override = 0;

    std::vector<std::shared_ptr<TDwBasicJsonObject>> Children;

  protected:
    TDwBasicJsonArray(std::u16string key, std::int32_t kind)
        : TDwBasicJsonObject(false, std::move(key), kind) {}
    // Appends the child and owns it from then on. A null child, the container itself, or one
    // that already has a container, is refused (false, nothing taken): two owners would destroy
    // it twice.
    bool Take(TDwBasicJsonObject* child);
};

class TDwJsonObject : public TDwBasicJsonArray {
  public:
    explicit TDwJsonObject(std::u16string key = {})
        : TDwBasicJsonArray(std::move(key), kJsonKindObject) {}
    ~TDwJsonObject() override = default;
    // Takes the child (see Take). Keys are not checked: lookups find the first of equal keys.
    bool LN_CDECL Add(TDwBasicJsonObject* child) override;
};

// A JSON array: what a host creates as the settings container it hands the add-ons, whose
// records (objects without keys) it owns once they are added.
class TDwJsonArray : public TDwBasicJsonArray {
  public:
    explicit TDwJsonArray(std::u16string key = {})
        : TDwBasicJsonArray(std::move(key), kJsonKindArray) {}
    ~TDwJsonArray() override = default;
    // Takes the child (see Take); the children's keys are not looked at.
    bool LN_CDECL Add(TDwBasicJsonObject* child) override;
};

class TDwBasicJsonData : public TDwBasicJsonObject {
  protected:
    TDwBasicJsonData(std::u16string key, std::int32_t kind)
        : TDwBasicJsonObject(true, std::move(key), kind) {}
};

class TDwJsonString : public TDwBasicJsonData {
  public:
    TDwJsonString(std::u16string key, std::u16string value)
        : TDwBasicJsonData(std::move(key), kJsonKindString), Value(std::move(value)) {}
    ~TDwJsonString() override = default;
    std::u16string LN_CDECL AsString() const override { return Value; }
    // Throws EConvertError for text that is not a 32-bit integer.
    std::int32_t LN_CDECL AsInteger() const override;
    bool LN_CDECL AsBoolean() const override;

    std::u16string Value;
};

class TDwJsonInteger : public TDwBasicJsonData {
  public:
    TDwJsonInteger(std::u16string key, std::int32_t value)
        : TDwBasicJsonData(std::move(key), kJsonKindInteger), Value(value) {}
    ~TDwJsonInteger() override = default;
    std::u16string LN_CDECL AsString() const override;
    std::int32_t LN_CDECL AsInteger() const override { return Value; }
    bool LN_CDECL AsBoolean() const override { return Value != 0; }

    std::int32_t Value;
};

class TDwJsonBoolean : public TDwBasicJsonData {
  public:
    TDwJsonBoolean(std::u16string key, bool value)
        : TDwBasicJsonData(std::move(key), kJsonKindBoolean), Value(value) {}
    ~TDwJsonBoolean() override = default;
    std::u16string LN_CDECL AsString() const override { return Value ? u"true" : u"false"; }
    std::int32_t LN_CDECL AsInteger() const override { return Value ? 1 : 0; }
    bool LN_CDECL AsBoolean() const override { return Value; }

    bool Value;
};

// Made values belong to the caller until a container's Add takes them.
std::unique_ptr<TDwJsonString> MakeJsonString(std::u16string key, std::u16string value);
std::unique_ptr<TDwJsonInteger> MakeJsonInteger(std::u16string key, std::int32_t value);
std::unique_ptr<TDwJsonBoolean> MakeJsonBoolean(std::u16string key, bool value);

// Hands a made value to a container; the value is destroyed if the container refuses it.
bool AddJsonChild(TDwBasicJsonObject& container, std::unique_ptr<TDwBasicJsonObject> child);

std::int32_t JsonChildCount(const TDwBasicJsonArray& container);
// The child at the index when it is an object, else null (also for an index out of range).
TDwJsonObject* JsonObjectAt(const TDwBasicJsonArray& container, std::int32_t index);

// The first child under the key read in the function's form, or the default when no child
// has the key. Keys compare exactly. A child that has no such form raises its error.
std::u16string JsonGetString(const TDwBasicJsonArray& container, std::u16string_view key,
                             std::u16string fallback);
std::int32_t JsonGetInteger(const TDwBasicJsonArray& container, std::u16string_view key,
                            std::int32_t fallback);
bool JsonGetBoolean(const TDwBasicJsonArray& container, std::u16string_view key, bool fallback);

}  // namespace lithonote
