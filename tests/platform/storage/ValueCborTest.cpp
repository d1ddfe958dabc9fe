#include "runtime/ValueCbor.hpp"

#include <gtest/gtest.h>

#include "platform/storage/support/SampleValues.hpp"

using fp::runtime::Value;
using fp::runtime::ValueCbor;

TEST(ValueCbor, EveryStorableKindReadsBackEqual) {
    for (const auto& [name, value] : sampleValues()) {
        EXPECT_EQ(ValueCbor::decode(ValueCbor::encode(value)), value) << name;
    }
}

TEST(ValueCbor, CallbacksAnywhereAreRefused) {
    Value callback{Value::Callback{[](const Value::List&) { return Value{}; }}};
    EXPECT_THROW(ValueCbor::encode(callback), ValueCbor::Error);
    EXPECT_THROW(ValueCbor::encode(Value{Value::List{1, callback}}), ValueCbor::Error);
    Value record;
    record.set("deep", Value{Value::Record{{"f", callback}}});
    EXPECT_THROW(ValueCbor::encode(record), ValueCbor::Error);
}

TEST(ValueCbor, WholeNumbersOfOtherWritersReadAsNumbers) {
    // 0x18 0x64 is the unsigned 100, 0x38 0x63 the negative -100.
    EXPECT_EQ(ValueCbor::decode({0x18, 0x64}), Value{100});
    EXPECT_EQ(ValueCbor::decode({0x38, 0x63}), Value{-100});
}

TEST(ValueCbor, BytesThatAreNotOneWholeValueAreRefused) {
    auto whole = ValueCbor::encode(sampleValues().back().second);
    for (std::size_t size = 0; size < whole.size(); ++size) {
        Value::Bytes prefix(whole.begin(), whole.begin() + size);
        EXPECT_THROW(ValueCbor::decode(prefix), ValueCbor::Error) << "prefix of " << size;
    }
    auto trailing = whole;
    trailing.push_back(0);
    EXPECT_THROW(ValueCbor::decode(trailing), ValueCbor::Error);
    // A tagged date text and an unassigned simple value.
    EXPECT_THROW(ValueCbor::decode({0xc0, 0x61, 'x'}), ValueCbor::Error);
    EXPECT_THROW(ValueCbor::decode({0xf0}), ValueCbor::Error);
    // A list claiming four billion items.
    EXPECT_THROW(ValueCbor::decode({0x9a, 0xff, 0xff, 0xff, 0xff}), ValueCbor::Error);
}

TEST(ValueCbor, NestingBeyondTheLimitIsRefusedWithoutRecursingIntoIt) {
    Value::Bytes deep(100000, 0x81);  // a list holding a list holding ...
    deep.push_back(0xf6);
    EXPECT_THROW(ValueCbor::decode(deep), ValueCbor::Error);

    Value nested{Value::List{}};
    for (int i = 0; i < ValueCbor::kMaxDepth; ++i) nested = Value{Value::List{nested}};
    EXPECT_THROW(ValueCbor::encode(nested), ValueCbor::Error);
    Value allowed{Value::List{}};
    for (int i = 1; i < ValueCbor::kMaxDepth; ++i) allowed = Value{Value::List{allowed}};
    EXPECT_EQ(ValueCbor::decode(ValueCbor::encode(allowed)), allowed);
}
