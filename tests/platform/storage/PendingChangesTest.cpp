#include "platform/storage/PendingChanges.hpp"

#include <gtest/gtest.h>

#include "platform/storage/AtomicFile.hpp"
#include "runtime/ValueCbor.hpp"

using fp::platform::AtomicFile;
using fp::platform::PendingChanges;
using fp::runtime::Value;
using fp::runtime::ValueCbor;

TEST(PendingChanges, TheRecordOfHeldBackChangesReadsBackAndAnythingElseIsRefused) {
    const auto seed = *AtomicFile::read(FP_SOURCE_DIR "/fuzz/corpus/cbor_value/pending.cbor");
    const auto record = PendingChanges::decode(seed);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->reset);
    const PendingChanges::Changes expected = {
        {"__quorrel__RLN_clickedLNIDs", PendingChanges::Bytes{0x81, 0x63, 'a', 'b', 'c'}},
        {"gone", std::nullopt}};
    EXPECT_EQ(record->changes, expected);
    EXPECT_EQ(PendingChanges::decode(PendingChanges::encode(*record)), record);

    auto with = [](Value reset, Value changes) {
        Value record;
        if (!reset.isNone()) record.set("reset", reset);
        if (!changes.isNone()) record.set("changes", changes);
        return ValueCbor::encode(record);
    };
    Value textChange;
    textChange.set("k", "not bytes");
    for (const auto& bytes : {with(Value(), Value(Value::Record{})), with(true, Value()),
                              with(1, Value(Value::Record{})), with(false, textChange),
                              ValueCbor::encode(Value(Value::List{})), PendingChanges::Bytes{0xff}})
        EXPECT_EQ(PendingChanges::decode(bytes), std::nullopt);
}
