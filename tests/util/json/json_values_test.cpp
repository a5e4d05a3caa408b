/*
 * Tests the JSON value tree, in which containers (objects and arrays) hold keyed children and
 * scalars (string, integer, boolean) carry one value. The lookup helpers find the first child
 * whose key matches exactly and convert its value to the type asked for, or give the caller's
 * default when no child matches. With and Children build a container from freshly made values, so
 * each case can state its tree inline. Typed tests run the same ownership rules over both
 * container types, and a parameter table traces each scalar through all three conversions,
 * including the ones that throw.
 */
#include "util/json/json_values.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "util/text/string_to_int.h"

namespace lithonote {
namespace {

// A container holding the given children, in order.
std::unique_ptr<TDwJsonObject> With(std::vector<std::unique_ptr<TDwBasicJsonObject>> children) {
    auto object = std::make_unique<TDwJsonObject>(u"");
    for (auto& child : children) {
        // Each addition is checked here, so a helper call whose child gets refused fails the
        // calling test instead of quietly building a smaller tree.
        EXPECT_TRUE(AddJsonChild(*object, std::move(child)));
    }
    return object;
}

template <typename... Values>
std::vector<std::unique_ptr<TDwBasicJsonObject>> Children(Values... values) {
    // A fold expression pushes the arguments left to right, which keeps the children in argument
    // order; a braced list could not be used because it would copy the move-only unique_ptrs.
    std::vector<std::unique_ptr<TDwBasicJsonObject>> children;
    (children.push_back(std::move(values)), ...);
    return children;
}

// Pins the numeric Kind code of each type, shows that only the scalars count as values, and checks
// that a newly made node carries its key and has no parent.
TEST(JsonValues, ConstructorsSetKindValueFlagAndNoParent) {
    const TDwJsonObject object(u"o");
    const TDwJsonArray array(u"a");
    const auto text = MakeJsonString(u"s", u"x");
    const auto number = MakeJsonInteger(u"i", 3);
    const auto flag = MakeJsonBoolean(u"b", true);
    struct Case {
        const TDwBasicJsonObject* value;
        std::int32_t kind;
        bool is_value;
        const char16_t* key;
    };
    for (const auto& c : {Case{&object, 2, false, u"o"}, Case{&array, 1, false, u"a"},
                          Case{text.get(), 8, true, u"s"}, Case{number.get(), 9, true, u"i"},
                          Case{flag.get(), 11, true, u"b"}}) {
        EXPECT_EQ(c.value->Kind, c.kind);
        EXPECT_EQ(c.value->IsValue, c.is_value);
        EXPECT_EQ(c.value->Key, c.key);
        EXPECT_EQ(c.value->Parent, nullptr);
    }
}

// The two containers a host can make: an object, and an array for its settings.
template <typename Container>
class JsonContainer : public ::testing::Test {};
using ContainerTypes = ::testing::Types<TDwJsonObject, TDwJsonArray>;
TYPED_TEST_SUITE(JsonContainer, ContainerTypes);

// Both children keyed "a" are kept, yet the lookup at the end returns 5, the integer added first
// rather than the later string, so lookups take the first match by position.
TYPED_TEST(JsonContainer, AddAppendsInOrderSetsParentAndAllowsEqualKeys) {
    TypeParam object(u"");
    auto first = MakeJsonInteger(u"a", 5);
    TDwBasicJsonObject* first_raw = first.get();
    EXPECT_TRUE(AddJsonChild(object, std::move(first)));
    EXPECT_TRUE(AddJsonChild(object, MakeJsonString(u"a", u"text")));
    ASSERT_EQ(JsonChildCount(object), 2);
    EXPECT_EQ(object.Children[0].get(), first_raw);
    EXPECT_EQ(first_raw->Parent, &object);
    EXPECT_EQ(JsonGetInteger(object, u"a", -1), 5);  // the first of equal keys
}

// Once a node has a parent, another container refuses it, just as it refuses null and itself; the
// refusals add nothing to the container and leave the node's parent unchanged.
TYPED_TEST(JsonContainer, AddRefusesWhatWouldBeOwnedTwice) {
    TypeParam first(u""), second(u"");
    auto value = MakeJsonInteger(u"a", 1);
    ASSERT_TRUE(first.Add(value.get()));
    // After the first Add the container holds the node, so the unique_ptr gives it up rather than
    // deleting it at scope end.
    TDwBasicJsonObject* raw = value.release();
    EXPECT_FALSE(second.Add(raw));
    EXPECT_FALSE(second.Add(nullptr));
    EXPECT_FALSE(second.Add(&second));
    EXPECT_EQ(JsonChildCount(second), 0);
    EXPECT_EQ(raw->Parent, &first);
}

// On a scalar, Add throws EDwJsonValueError, whereas a container reports its refusals by returning
// false.
TEST(JsonValues, ScalarsAndBaseHaveNoAdd) {
    auto text = MakeJsonString(u"s", u"x");
    EXPECT_THROW(text->Add(nullptr), EDwJsonValueError);
}

TEST(JsonValues, AChildHeldElsewhereOutlivesItsContainer) {
    std::shared_ptr<TDwBasicJsonObject> kept;
    {
        TDwJsonObject object(u"");
        AddJsonChild(object, MakeJsonString(u"k", u"v"));
        // Children are held by shared pointers, so this copy keeps the string alive after the
        // container is destroyed at the end of the block.
        kept = object.Children[0];
    }
    EXPECT_EQ(kept->AsString(), u"v");
}

// One row of the conversion table: how to make the child keyed "k", and what each of the three
// lookups must give for it.
struct Conversion {
    const char* name;
    std::function<std::unique_ptr<TDwBasicJsonObject>()> make;
    std::u16string as_string;
    std::optional<std::int32_t> as_integer;  // nothing: conversion error
    bool as_boolean;
};

class JsonConversion : public ::testing::TestWithParam<Conversion> {};

TEST_P(JsonConversion, LookupsConvertBetweenKinds) {
    const auto& c = GetParam();
    auto object = With(Children(c.make()));
    EXPECT_EQ(JsonGetString(*object, u"k", u"default"), c.as_string);
    // The default passed is the opposite of the expected boolean, so a lookup that fell back to
    // its default instead of converting would fail this check.
    EXPECT_EQ(JsonGetBoolean(*object, u"k", !c.as_boolean), c.as_boolean);
    if (c.as_integer) {
        // No row expects -7, so a lookup that fell back to the default shows up as a mismatch.
        EXPECT_EQ(JsonGetInteger(*object, u"k", -7), *c.as_integer);
    } else {
        EXPECT_THROW(JsonGetInteger(*object, u"k", -7), EConvertError);
    }
}

// As the rows trace it, the string "True" reads as true but "true " and "1" read as false, so a
// string counts as true only when it spells true, in any case and with no blanks. Integers are
// true when nonzero (2 and -12 true, 0 false). Booleans read as "true"/"false" and as 1/0. Each
// test is named after its row.
INSTANTIATE_TEST_SUITE_P(
    Kinds, JsonConversion,
    ::testing::Values(
        Conversion{"StringTrueMixedCase", [] { return MakeJsonString(u"k", u"True"); }, u"True",
                   std::nullopt, true},
        Conversion{"StringOne", [] { return MakeJsonString(u"k", u"1"); }, u"1", 1, false},
        Conversion{"StringNegative", [] { return MakeJsonString(u"k", u"-40"); }, u"-40", -40,
                   false},
        Conversion{"StringTrueWithBlank", [] { return MakeJsonString(u"k", u"true "); }, u"true ",
                   std::nullopt, false},
        Conversion{"IntegerTwo", [] { return MakeJsonInteger(u"k", 2); }, u"2", 2, true},
        Conversion{"IntegerNegative", [] { return MakeJsonInteger(u"k", -12); }, u"-12", -12, true},
        Conversion{"IntegerZero", [] { return MakeJsonInteger(u"k", 0); }, u"0", 0, false},
        Conversion{"BooleanFalse", [] { return MakeJsonBoolean(u"k", false); }, u"false", 0, false},
        Conversion{"BooleanTrue", [] { return MakeJsonBoolean(u"k", true); }, u"true", 1, true}),
    [](const auto& param_info) { return param_info.param.name; });

// A child that is itself a container has no scalar form, so all three lookups throw
// EDwJsonValueError instead of returning their default.
TEST(JsonValues, ContainersHaveNoScalarForm) {
    auto object = With(Children(std::make_unique<TDwJsonObject>(u"k")));
    EXPECT_THROW(JsonGetString(*object, u"k", u""), EDwJsonValueError);
    EXPECT_THROW(JsonGetInteger(*object, u"k", 0), EDwJsonValueError);
    EXPECT_THROW(JsonGetBoolean(*object, u"k", false), EDwJsonValueError);
}

// Keys compare exactly and case-sensitively, with no prefix matching: "width" finds neither
// "Width" nor "wid", and "widt" gives the default true.
TEST(JsonValues, MissingKeysGiveTheDefaultAndKeysCompareExactly) {
    const TDwJsonObject empty(u"");
    EXPECT_EQ(JsonGetInteger(empty, u"a", 42), 42);
    auto object = With(Children(MakeJsonInteger(u"Width", 1), MakeJsonInteger(u"wid", 2)));
    EXPECT_EQ(JsonGetInteger(*object, u"width", 42), 42);
    EXPECT_EQ(JsonGetString(*object, u"width", u"d"), u"d");
    EXPECT_TRUE(JsonGetBoolean(*object, u"widt", true));
}

// JsonObjectAt picks a child by position and returns it only when it is an object; a string, an
// array, an index past the end (3 of 3) and a negative index all give null.
TEST(JsonValues, ObjectAtGivesObjectsOnly) {
    auto object = With(Children(MakeJsonString(u"s", u"x"), std::make_unique<TDwJsonObject>(u"o"),
                                std::make_unique<TDwJsonArray>(u"a")));
    EXPECT_EQ(JsonObjectAt(*object, 0), nullptr);
    ASSERT_NE(JsonObjectAt(*object, 1), nullptr);
    EXPECT_EQ(JsonObjectAt(*object, 1)->Key, u"o");
    EXPECT_EQ(JsonObjectAt(*object, 2), nullptr);  // an array is no record
    EXPECT_EQ(JsonObjectAt(*object, 3), nullptr);
    EXPECT_EQ(JsonObjectAt(*object, -1), nullptr);
}

}  // namespace
}  // namespace lithonote
