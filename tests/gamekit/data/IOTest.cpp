#include "gamekit/data/IO.hpp"

#include <fstream>

#include <gtest/gtest.h>

#include "gamekit/data/SOL.hpp"
#include "gamekit/data/support/StorageFixture.hpp"
#include "platform/storage/support/SampleValues.hpp"
#include "runtime/ValueCbor.hpp"

using fp::IO;
using fp::SOL;
using fp::runtime::Value;

namespace {
// What the shared object holds on disk under a stored key.
Value onDisk(std::string_view storedKey) {
    return SOL("__quorrel__").getData(storedKey);
}
}  // namespace

using IOData = StorageFixture;

TEST_F(IOData, EveryKindReadsBackThroughTheEncryptedStoreUnderThePrefixedKey) {
    for (const auto& [name, value] : sampleValues()) {
        IO::writeData(name, value);
        EXPECT_EQ(IO::readData(name), value) << name;
        auto raw = encryptedStore->getItem("__quorrel__" + name);
        ASSERT_TRUE(raw) << name;
        EXPECT_EQ(fp::runtime::ValueCbor::decode(*raw), value) << name;
        EXPECT_TRUE(onDisk("__quorrel__" + name).isNone()) << name;
    }
    install(true);  // a later run
    for (const auto& [name, value] : sampleValues()) EXPECT_EQ(IO::readData(name), value) << name;
}

TEST_F(IOData, EveryKindReadsBackThroughTheSharedObjectOnADeviceWithoutTheEncryptedStore) {
    install(false);
    for (const auto& [name, value] : sampleValues()) IO::writeData(name, value);
    install(false);  // a later run reads the file
    for (const auto& [name, value] : sampleValues()) {
        EXPECT_EQ(IO::readData(name), value) << name;
        EXPECT_EQ(onDisk("__quorrel__" + name), value) << name;
    }
}

TEST_F(IOData, TheReminderListKeepsItsOrder) {
    Value ids{Value::List{"ln3", "ln1", "ln2"}};
    IO::writeData("RLN_clickedLNIDs", ids);
    EXPECT_EQ(IO::readData("RLN_clickedLNIDs"), ids);
    EXPECT_TRUE(encryptedStore->getItem("__quorrel__RLN_clickedLNIDs"));
}

TEST_F(IOData, AKeyNeverWrittenReadsAsNoneWithoutAskingTheSharedObject) {
    EXPECT_TRUE(IO::readData("never").isNone());
    // Left in the shared object by a run whose encrypted store failed.
    SOL("__quorrel__").setData("__quorrel__stale", "old");
    install(true);
    EXPECT_TRUE(IO::readData("stale").isNone());
}

TEST_F(IOData, AWriteThatFailsGoesToTheSharedObjectAndIsNotReadOnceTheStoreWorks) {
    auto& faults = injectFaults();
    faults.failSet = true;
    IO::writeData("k", "fallback");
    EXPECT_EQ(onDisk("__quorrel__k"), Value{"fallback"});
    faults.failSet = false;
    EXPECT_TRUE(IO::readData("k").isNone());
    faults.failGet = true;
    EXPECT_EQ(IO::readData("k"), Value{"fallback"});
}

TEST_F(IOData, AReadThatFailsOrCannotDecodeAnswersFromTheSharedObject) {
    SOL("__quorrel__").setData("__quorrel__k", "from shared object");
    install(true);
    encryptedStore->setItem("__quorrel__k", {0xff, 0x00, 0x13});
    EXPECT_EQ(IO::readData("k"), Value{"from shared object"});
    IO::writeData("k", "sealed");
    injectFaults().failGet = true;
    EXPECT_EQ(IO::readData("k"), Value{"from shared object"});
}

TEST_F(IOData, AValueNoStoreCanHoldIsDroppedQuietly) {
    Value callback{Value::Callback{[](const Value::List&) { return Value{1}; }}};
    IO::writeData("fn", callback);
    EXPECT_TRUE(IO::readData("fn").isNone());
    injectFaults().failGet = true;
    EXPECT_TRUE(IO::readData("fn").isNone());
}

TEST_F(IOData, DeletingOneKeyFallsOverOnlyOnAnError) {
    IO::writeData("a", 1);
    IO::writeData("b", 2);
    IO::deleteData("a");
    EXPECT_TRUE(IO::readData("a").isNone());
    EXPECT_EQ(IO::readData("b"), Value{2});

    auto& faults = injectFaults();
    faults.failSet = true;
    IO::writeData("c", 3);
    IO::writeData("d", 4);
    faults.failRemove = true;
    IO::deleteData("c");
    EXPECT_TRUE(onDisk("__quorrel__c").isNone());
    EXPECT_EQ(onDisk("__quorrel__d"), Value{4});
}

TEST_F(IOData, DeletingWithoutAKeyEmptiesTheWholeEncryptedStore) {
    for (std::string_view noKey : {"none", ""}) {
        IO::writeData("a", 1);
        encryptedStore->setItem("another-app-prefix:x", {1});
        if (noKey == "none")
            IO::deleteData();
        else
            IO::deleteData("");
        EXPECT_TRUE(IO::readData("a").isNone()) << noKey;
        EXPECT_EQ(encryptedStore->getItem("another-app-prefix:x"), std::nullopt) << noKey;
    }
    auto& faults = injectFaults();
    faults.failSet = true;
    IO::writeData("a", 1);
    IO::writeData("b", 2);
    faults.failReset = true;
    IO::deleteData();
    EXPECT_TRUE(onDisk("__quorrel__a").isNone());
    EXPECT_TRUE(onDisk("__quorrel__b").isNone());
}

TEST_F(IOData, TheSharedObjectIsNamedByTheFirstPrefixAndALaterPrefixOnlyChangesKeys) {
    install(false);
    IO::FILE_NAME = "other_";
    IO::writeData("k", "v");
    EXPECT_EQ(onDisk("other_k"), Value{"v"});
    EXPECT_TRUE(std::filesystem::exists(folder / "__quorrel__.sol"));
    EXPECT_FALSE(std::filesystem::exists(folder / "other_.sol"));
    EXPECT_TRUE(IO::readData("k") == Value{"v"});
}

TEST_F(IOData, ADamagedSharedObjectFileNeverBlocksSaving) {
    install(false);
    { std::ofstream(folder / "__quorrel__.sol") << "garbage"; }
    IO::writeData("k", "kept");
    EXPECT_EQ(IO::readData("k"), Value{"kept"});
    install(false);  // a later run
    EXPECT_EQ(IO::readData("k"), Value{"kept"});
    IO::deleteData("k");
    EXPECT_TRUE(IO::readData("k").isNone());
}
