#include "runtime/GlobalSlots.hpp"
#include "runtime/Value.hpp"

#include <cmath>

#include <gtest/gtest.h>

using fp::runtime::GlobalSlots;
using fp::runtime::Value;

TEST(Value, TruthinessFollowsScriptRules) {
    struct Case {
        Value v;
        bool truthy;
    } cases[] = {
        {Value{}, false},        {Value{false}, false},      {Value{true}, true},
        {Value{0}, false},       {Value{NAN}, false},        {Value{-1.5}, true},
        {Value{""}, false},      {Value{"0"}, true},         {Value{Value::List{}}, true},
        {Value{Value::Record{}}, true}, {Value{Value::Bytes{}}, true},
        {Value{Value::Callback{[](const Value::List&) { return Value{}; }}}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.v.truthy(), c.truthy) << Value::kindName(c.v.kind());
}

TEST(Value, RecordFieldsReadAsNoneWhenAbsent) {
    Value r;
    r.set("version", "3.2").set("n", 7);
    EXPECT_EQ(r["version"].asText(), "3.2");
    EXPECT_EQ(r["n"].asNumber(), 7);
    EXPECT_TRUE(r["missing"].isNone());
    EXPECT_TRUE(Value{"text"}["field"].isNone());
    EXPECT_EQ(r["version"].asNumber(42), 42) << "a typed read of another kind gives the fallback";
}

TEST(Value, EmptyCallbackIsNoneAndCallingNonCallbacksDoesNothing) {
    EXPECT_TRUE(Value{Value::Callback{}}.isNone());
    EXPECT_TRUE(Value{3}.call({1}).isNone());
    Value twice{Value::Callback{[](const Value::List& a) { return Value{a.at(0).asNumber() * 2}; }}};
    EXPECT_EQ(twice.call({21}).asNumber(), 42);
}

TEST(Value, EqualityIsStructuralButCallbacksOnlyEqualThemselves) {
    Value a{Value::List{1, "x", Value::Bytes{1, 2}}};
    Value b{Value::List{1, "x", Value::Bytes{1, 2}}};
    EXPECT_EQ(a, b);
    EXPECT_NE(a, (Value{Value::List{1, "x"}}));
    EXPECT_NE(Value{1}, Value{"1"});
    Value f{Value::Callback{[](const Value::List&) { return Value{}; }}};
    Value g = f;
    EXPECT_EQ(f, f);
    EXPECT_NE(f, g);
}

TEST(GlobalSlots, HoldsAValueUntilCleared) {
    EXPECT_TRUE(GlobalSlots::get("__slot_test__").isNone());
    GlobalSlots::set("__slot_test__", 5);
    EXPECT_EQ(GlobalSlots::get("__slot_test__").asNumber(), 5);
    GlobalSlots::clear("__slot_test__");
    EXPECT_TRUE(GlobalSlots::get("__slot_test__").isNone());
}
