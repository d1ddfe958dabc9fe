#include "platform/storage/FileSharedObjectStore.hpp"

#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/FileSharedObject.hpp"
#include "platform/storage/support/SampleValues.hpp"
#include "platform/storage/support/TempFolder.hpp"

using fp::platform::AtomicFile;
using fp::platform::FileSharedObject;
using fp::platform::FileSharedObjectStore;
using fp::platform::SharedObjectStore;
using fp::runtime::Value;

TEST(FileSharedObjectStore, EveryKindReadsBackAfterAFlushInALaterRun) {
    TempFolder folder;
    {
        FileSharedObjectStore store(folder.path());
        auto object = store.open("__quorrel__");
        for (const auto& [name, value] : sampleValues()) object->set(name, value);
        object->set("removed", 1);
        object->remove("removed");
        object->flush();
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "__quorrel__.sol"));
    FileSharedObjectStore store(folder.path());
    auto object = store.open("__quorrel__");
    for (const auto& [name, value] : sampleValues()) EXPECT_EQ(object->get(name), value) << name;
    EXPECT_TRUE(object->get("removed").isNone());
    object->clear();
    object->flush();
    EXPECT_TRUE(store.open("__quorrel__")->get("text").isNone());
}

TEST(FileSharedObjectStore, ACallbackIsRefusedAndDoesNotBlockLaterFlushes) {
    TempFolder folder;
    FileSharedObjectStore store(folder.path());
    auto object = store.open("game");
    Value callback{Value::Callback{[](const Value::List&) { return Value{}; }}};
    EXPECT_THROW(object->set("fn", callback), SharedObjectStore::Error);
    object->set("kept", "yes");
    object->flush();
    EXPECT_EQ(store.open("game")->get("kept"), Value{"yes"});
    EXPECT_TRUE(store.open("game")->get("fn").isNone());
}

TEST(FileSharedObjectStore, NamesThatAreNotPlainFileNamesAreRefused) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "inner");
    FileSharedObjectStore store(folder / "inner");
    for (const char* name : {"", "../escape", "a/b", ".hidden", "/etc/x", "a\\b", "bad name"}) {
        EXPECT_THROW(store.open(name), SharedObjectStore::Error) << name;
    }
    EXPECT_NO_THROW(store.open("game_data-1.v2"));
}

TEST(FileSharedObjectStore, ADamagedOrForeignFileIsSetAsideAndLaterWritesKeep) {
    auto whole = FileSharedObject::encodeFile(sampleValues().back().second.asRecord());
    struct Case {
        const char* name;
        Value::Bytes contents;
    } cases[] = {
        {"empty", {}},
        {"magic only", Value::Bytes(whole.begin(), whole.begin() + 5)},
        {"cut short", Value::Bytes(whole.begin(), whole.end() - 3)},
        {"text file", Value::Bytes{'h', 'e', 'l', 'l', 'o', '\n'}},
        {"another version",
         [&] {
             auto b = whole;
             b[4] = 9;
             return b;
         }()},
        {"a list, not a record",
         [] {
             auto b = FileSharedObject::encodeFile({});
             b.back() = 0x80;
             return b;
         }()},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        AtomicFile::replace(folder / "game.sol", c.contents);
        {
            auto object = FileSharedObjectStore(folder.path()).open("game");
            EXPECT_TRUE(object->get("done").isNone()) << c.name << ": starts empty";
            object->set("later", Value{"kept"});
            object->flush();
        }
        auto again = FileSharedObjectStore(folder.path()).open("game");
        EXPECT_EQ(again->get("later"), Value{"kept"}) << c.name;
        std::vector<std::filesystem::path> aside;
        for (const auto& e : std::filesystem::directory_iterator(folder.path())) {
            if (e.path().filename().string().starts_with("game.sol.damaged-"))
                aside.push_back(e.path());
        }
        ASSERT_EQ(aside.size(), 1u) << c.name;
        EXPECT_EQ(AtomicFile::read(aside[0]), c.contents) << c.name << ": kept as it was";
    }
}

TEST(FileSharedObjectStore, AFileThatIsNotRegularIsSetAsideUnread) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe.sol").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "dir.sol");
    for (const char* name : {"pipe", "dir"}) {
        auto object = FileSharedObjectStore(folder.path()).open(name);
        object->set("later", Value{1.0});
        object->flush();
        EXPECT_EQ(FileSharedObjectStore(folder.path()).open(name)->get("later"), Value{1.0})
            << name;
    }
}
