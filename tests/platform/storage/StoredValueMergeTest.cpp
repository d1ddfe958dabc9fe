#include "platform/storage/StoredValueMerge.hpp"

#include <gtest/gtest.h>

#include "runtime/ValueCbor.hpp"

using fp::platform::StoredValueMerge;
using fp::runtime::Value;
using fp::runtime::ValueCbor;

namespace {

Value list(std::initializer_list<Value> items) {
    return Value(Value::List(items));
}

Value record(std::initializer_list<std::pair<const std::string, Value>> fields) {
    return Value(Value::Record(fields));
}

}  // namespace

TEST(StoredValueMerge, AWriteThatCouldNotSeeTheStoredValueAddsToItAndReplacesOnlyWhatItNames) {
    struct Case {
        const char* name;
        Value stored, written, merged;
    } cases[] = {
        {"a list gains what it lacks, the stored order first", list({"a", "b"}), list({"c", "a"}),
         list({"a", "b", "c"})},
        {"an empty list keeps the stored one", list({"a"}), list({}), list({"a"})},
        {"a record gains fields and merges the ones both have",
         record({{"seen", list({1})}, {"name", "old"}}),
         record({{"seen", list({2})}, {"name", "new"}, {"more", true}}),
         record({{"seen", list({1, 2})}, {"name", "new"}, {"more", true}})},
        {"a text replaces", Value("old"), Value("new"), Value("new")},
        {"a list over a record replaces", record({{"a", 1}}), list({1}), list({1})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValueCbor::decode(StoredValueMerge::merge(ValueCbor::encode(c.stored),
                                                            ValueCbor::encode(c.written))),
                  c.merged)
            << c.name;
}

TEST(StoredValueMerge, StoredBytesThatAreNoValueLeaveTheWrittenOne) {
    const auto written = ValueCbor::encode(list({"a"}));
    EXPECT_EQ(StoredValueMerge::merge({0xff, 0x00}, written), written);
    EXPECT_EQ(StoredValueMerge::merge({}, written), written);
}
