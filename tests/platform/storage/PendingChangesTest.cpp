#include "platform/storage/PendingChanges.hpp"

#include <gtest/gtest.h>

#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/support/TempFolder.hpp"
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

TEST(PendingChanges, WhichChangesMergeReadsBackAndAMergeOfNoHeldBackBytesIsRefused) {
    const PendingChanges::Record record{
        false, {{"merged", PendingChanges::Bytes{1}}, {"plain", PendingChanges::Bytes{2}}},
        {"merged"}};
    EXPECT_EQ(PendingChanges::decode(PendingChanges::encode(record)), record);

    auto withMerge = [](Value merge) {
        Value changes;
        changes.set("k", Value(Value::Bytes{1}));
        changes.set("gone", Value());
        Value value;
        value.set("reset", false);
        value.set("changes", changes);
        value.set("merge", merge);
        return ValueCbor::encode(value);
    };
    for (const Value& merge : {Value("k"), Value(Value::List{Value(1)}),
                               Value(Value::List{Value("gone")}), Value(Value::List{Value("x")})})
        EXPECT_EQ(PendingChanges::decode(withMerge(merge)), std::nullopt);
}

// A set built on a partial value is partial too; only a removal or a reset knows the whole.
TEST(PendingChanges, AMergingChangeStaysMergingUntilItsKeyIsRemovedOrEverythingReset) {
    TempFolder folder;
    const auto keyFile = folder / "encrypted-store.key";
    {
        PendingChanges pending(folder.path(), keyFile);
        pending.load();
        pending.set("list", {1}, true);
        pending.set("list", {2});
        pending.set("other", {3});
        pending.set("gone", {4}, true);
        pending.remove("gone");
    }
    PendingChanges pending(folder.path(), keyFile);
    pending.load();
    EXPECT_TRUE(pending.merges("list")) << "kept in the file for the next run";
    EXPECT_FALSE(pending.merges("other"));
    EXPECT_FALSE(pending.merges("gone"));
    pending.reset();
    pending.set("list", {5});
    EXPECT_FALSE(pending.merges("list"));
}
