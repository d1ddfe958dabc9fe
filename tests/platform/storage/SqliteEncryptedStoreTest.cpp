#include "platform/storage/SqliteEncryptedStore.hpp"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/support/LoggedLines.hpp"
#include "platform/storage/support/OtherLock.hpp"
#include "platform/storage/support/TempFolder.hpp"
#include "platform/storage/support/Unprivileged.hpp"
#include "runtime/ValueCbor.hpp"

using fp::platform::AtomicFile;
using fp::platform::EncryptedStore;
using fp::platform::SqliteEncryptedStore;
using Bytes = EncryptedStore::Bytes;

namespace {

Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Runs one statement straight against the store's database, as an outside tamperer would.
void tamper(const TempFolder& folder, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / SqliteEncryptedStore::kDatabaseFile).c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

void writeRaw(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(SqliteEncryptedStore, ItemsReadBackInALaterRunAndGoWhenRemoved) {
    TempFolder folder;
    {
        SqliteEncryptedStore store(folder.path());
        EXPECT_EQ(store.getItem("never"), std::nullopt);
        store.setItem("a", bytesOf("first"));
        store.setItem("a", bytesOf("second"));
        store.setItem("b", Bytes{});
        store.setItem("other-prefix:c", Bytes(100000, 7));
    }
    SqliteEncryptedStore store(folder.path());
    EXPECT_EQ(store.getItem("a"), bytesOf("second"));
    EXPECT_EQ(store.getItem("b"), Bytes{});
    EXPECT_EQ(store.getItem("other-prefix:c"), Bytes(100000, 7));
    store.removeItem("a");
    store.removeItem("a");
    EXPECT_EQ(store.getItem("a"), std::nullopt);
    store.reset();
    EXPECT_EQ(store.getItem("b"), std::nullopt);
    EXPECT_EQ(store.getItem("other-prefix:c"), std::nullopt);
}

TEST(SqliteEncryptedStore, KeyFileIsPrivateAndValuesAreNotOnDiskInTheClear) {
    TempFolder folder;
    SqliteEncryptedStore store(folder.path());
    store.setItem("secret", bytesOf("plain-marker-text"));
    struct stat info {};
    ASSERT_EQ(::stat((folder / SqliteEncryptedStore::kKeyFile).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);
    auto db = AtomicFile::read(folder / SqliteEncryptedStore::kDatabaseFile);
    ASSERT_TRUE(db);
    auto marker = bytesOf("plain-marker-text");
    EXPECT_EQ(std::search(db->begin(), db->end(), marker.begin(), marker.end()), db->end());
}

TEST(SqliteEncryptedStore, ValuesThatNoLongerOpenAreErrorsOfThatRead) {
    struct Case {
        const char* name;
        std::function<void(const TempFolder&)> damage;
    } cases[] = {
        {"key file lost",
         [](const TempFolder& f) { std::filesystem::remove(f / SqliteEncryptedStore::kKeyFile); }},
        {"key file replaced",
         [](const TempFolder& f) {
             AtomicFile::replace(f / SqliteEncryptedStore::kKeyFile, Bytes(32, 1));
         }},
        {"sealed bytes flipped",
         [](const TempFolder& f) {
             tamper(f, "UPDATE items SET sealed = zeroblob(length(sealed)) WHERE key = 'k'");
         }},
        {"value moved to another key",
         [](const TempFolder& f) {
             tamper(f,
                    "DELETE FROM items WHERE key = 'k';"
                    "UPDATE items SET key = 'k' WHERE key = 'other'");
         }},
        {"unknown format version",
         [](const TempFolder& f) { tamper(f, "UPDATE items SET version = 2"); }},
        {"nonce cut short",
         [](const TempFolder& f) { tamper(f, "UPDATE items SET nonce = x'0102'"); }},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        SqliteEncryptedStore store(folder.path());
        store.setItem("k", bytesOf("value"));
        store.setItem("other", bytesOf("other value"));
        c.damage(folder);
        EXPECT_THROW(store.getItem("k"), EncryptedStore::Error) << c.name;
        // The store stays usable: the item can be written afresh.
        store.setItem("k", bytesOf("again"));
        EXPECT_EQ(store.getItem("k"), bytesOf("again")) << c.name;
    }
}

// The files beside `file` that were set aside as damaged.
std::vector<std::filesystem::path> setAside(const TempFolder& folder, const char* file) {
    std::vector<std::filesystem::path> found;
    for (const auto& e : std::filesystem::directory_iterator(folder.path())) {
        if (e.path().filename().string().starts_with(std::string(file) + ".damaged-"))
            found.push_back(e.path());
    }
    return found;
}

TEST(SqliteEncryptedStore, ADamagedOrForeignDatabaseIsSetAsideAndLaterWritesKeep) {
    TempFolder seeded;
    {
        SqliteEncryptedStore store(seeded.path());
        for (int i = 0; i < 50; ++i) store.setItem("key" + std::to_string(i), Bytes(2000, i));
    }
    auto whole = *AtomicFile::read(seeded / SqliteEncryptedStore::kDatabaseFile);
    struct Case {
        const char* name;
        std::function<void(const TempFolder&)> damage;
    } cases[] = {
        {"text file",
         [](const TempFolder& f) {
             writeRaw(f / SqliteEncryptedStore::kDatabaseFile,
                      bytesOf("this is not a database at all, just some words\n"));
         }},
        {"noise",
         [](const TempFolder& f) {
             writeRaw(f / SqliteEncryptedStore::kDatabaseFile, Bytes(8192, 0xa5));
         }},
        {"header only",
         [&](const TempFolder& f) {
             writeRaw(f / SqliteEncryptedStore::kDatabaseFile,
                      Bytes(whole.begin(), whole.begin() + 100));
         }},
        {"cut in half",
         [&](const TempFolder& f) {
             writeRaw(f / SqliteEncryptedStore::kDatabaseFile,
                      Bytes(whole.begin(), whole.begin() + whole.size() / 2));
         }},
        {"another schema",
         [](const TempFolder& f) {
             tamper(f, "CREATE TABLE items(id INTEGER); INSERT INTO items VALUES(1)");
         }},
        {"items without its primary key",
         [](const TempFolder& f) {
             tamper(f,
                    "CREATE TABLE items(key TEXT NOT NULL, version INTEGER NOT NULL,"
                    " nonce BLOB NOT NULL, sealed BLOB NOT NULL)");
         }},
        {"someone else's tables too",
         [&](const TempFolder& f) {
             writeRaw(f / SqliteEncryptedStore::kDatabaseFile, whole);
             tamper(f, "CREATE TABLE notes(text TEXT)");
         }},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        std::filesystem::copy_file(seeded / SqliteEncryptedStore::kKeyFile,
                                   folder / SqliteEncryptedStore::kKeyFile);
        c.damage(folder);
        const auto damaged = *AtomicFile::read(folder / SqliteEncryptedStore::kDatabaseFile);
        {
            SqliteEncryptedStore store(folder.path());
            // Damage never reads as garbage: a fresh store answers none.
            EXPECT_EQ(store.getItem("key1"), std::nullopt) << c.name;
            store.setItem("later", bytesOf("kept"));
        }
        SqliteEncryptedStore again(folder.path());
        EXPECT_EQ(again.getItem("later"), bytesOf("kept")) << c.name;
        const auto aside = setAside(folder, SqliteEncryptedStore::kDatabaseFile);
        ASSERT_EQ(aside.size(), 1u) << c.name;
        EXPECT_EQ(AtomicFile::read(aside[0]), damaged) << c.name << ": kept as it was";
    }
}

TEST(SqliteEncryptedStore, AKeyFileThatHoldsNoKeyIsSetAsideWithItsDatabase) {
    TempFolder folder;
    SqliteEncryptedStore store(folder.path());
    store.setItem("k", bytesOf("value"));
    AtomicFile::replace(folder / SqliteEncryptedStore::kKeyFile, Bytes(31, 1));
    EXPECT_EQ(store.getItem("k"), std::nullopt);
    store.setItem("k", bytesOf("again"));
    EXPECT_EQ(SqliteEncryptedStore(folder.path()).getItem("k"), bytesOf("again"));
    EXPECT_EQ(setAside(folder, SqliteEncryptedStore::kKeyFile).size(), 1u);
    EXPECT_EQ(setAside(folder, SqliteEncryptedStore::kDatabaseFile).size(), 1u);
}

// Another process's lock on the store's database.
class StoreLock : public OtherLock {
public:
    explicit StoreLock(const TempFolder& folder, const char* begin = "BEGIN EXCLUSIVE")
        : OtherLock(folder / SqliteEncryptedStore::kDatabaseFile, begin) {}
};

TEST(SqliteEncryptedStore, AChangeMadeWhileAnotherProcessLocksTheDatabaseIsTheOneReadAfter) {
    TempFolder folder;
    SqliteEncryptedStore store(folder.path());
    store.setItem("k", bytesOf("old"));
    store.setItem("gone", bytesOf("old"));

    StoreLock lock(folder);
    // The caller keeps its own copy on the error; the store answers the change meanwhile.
    EXPECT_THROW(store.setItem("k", bytesOf("new")), EncryptedStore::Error);
    EXPECT_THROW(store.removeItem("gone"), EncryptedStore::Error);
    EXPECT_EQ(store.getItem("k"), bytesOf("new"));
    EXPECT_EQ(store.getItem("gone"), std::nullopt);
    lock.release();

    // The next operation writes what the lock held back.
    EXPECT_EQ(store.getItem("k"), bytesOf("new"));
    EXPECT_FALSE(std::filesystem::exists(folder / fp::platform::PendingChanges::kFile));
    SqliteEncryptedStore later(folder.path());
    EXPECT_EQ(later.getItem("k"), bytesOf("new"));
    EXPECT_EQ(later.getItem("gone"), std::nullopt);
}

// A writer's lock keeps changes back but lets readers in: what was not held back still reads
// from the database, and a held-back reset still hides every older item.
TEST(SqliteEncryptedStore, ItemsNotHeldBackStillReadWhileAnotherProcessOnlyWrites) {
    TempFolder folder;
    SqliteEncryptedStore store(folder.path());
    store.setItem("k", bytesOf("old"));
    store.setItem("kept", bytesOf("old"));
    {
        StoreLock writer(folder, "BEGIN IMMEDIATE");
        EXPECT_THROW(store.setItem("k", bytesOf("new")), EncryptedStore::Error);
        EXPECT_EQ(store.getItem("k"), bytesOf("new"));
        EXPECT_EQ(store.getItem("kept"), bytesOf("old"));
        EXPECT_EQ(store.getItem("never"), std::nullopt);
        EXPECT_THROW(store.reset(), EncryptedStore::Error);
        EXPECT_EQ(store.getItem("kept"), std::nullopt);
    }
    EXPECT_EQ(store.getItem("kept"), std::nullopt);
    EXPECT_EQ(SqliteEncryptedStore(folder.path()).getItem("k"), std::nullopt);
}

TEST(SqliteEncryptedStore, ChangesALockHoldsBackUntilQuitAreReadAndWrittenByTheNextRuns) {
    TempFolder folder;
    const auto pendingFile = folder / fp::platform::PendingChanges::kFile;
    {
        SqliteEncryptedStore store(folder.path());
        store.setItem("k", bytesOf("old"));
        store.setItem("gone", bytesOf("old"));
        store.setItem("kept", bytesOf("old"));
    }
    StoreLock lock(folder);
    {
        SqliteEncryptedStore store(folder.path());
        EXPECT_THROW(store.setItem("k", bytesOf("plain-marker-text")), EncryptedStore::Error);
        EXPECT_THROW(store.removeItem("gone"), EncryptedStore::Error);
    }
    struct stat info {};
    ASSERT_EQ(::stat(pendingFile.c_str(), &info), 0) << "the held-back changes are on disk";
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    auto onDisk = *AtomicFile::read(pendingFile);
    auto marker = bytesOf("plain-marker-text");
    EXPECT_EQ(std::search(onDisk.begin(), onDisk.end(), marker.begin(), marker.end()), onDisk.end())
        << "sealed, not in the clear";
    {
        // Still locked: the run answers from what the last one held back, and holds more.
        SqliteEncryptedStore store(folder.path());
        EXPECT_EQ(store.getItem("k"), bytesOf("plain-marker-text"));
        EXPECT_EQ(store.getItem("gone"), std::nullopt);
        EXPECT_THROW(store.getItem("kept"), EncryptedStore::Error) << "not held back: locked";
        EXPECT_THROW(store.setItem("k", bytesOf("newest")), EncryptedStore::Error);
    }
    lock.release();
    SqliteEncryptedStore store(folder.path());
    EXPECT_EQ(store.getItem("k"), bytesOf("newest"));
    EXPECT_EQ(store.getItem("gone"), std::nullopt);
    EXPECT_EQ(store.getItem("kept"), bytesOf("old"));
    EXPECT_FALSE(std::filesystem::exists(pendingFile)) << "written, then removed";
    store.setItem("k", bytesOf("after"));
    EXPECT_EQ(SqliteEncryptedStore(folder.path()).getItem("k"), bytesOf("after"))
        << "never written again over a later value";
}

TEST(SqliteEncryptedStore, AResetALockHoldsBackUntilQuitRemovesEveryOlderItemInTheNextRun) {
    TempFolder folder;
    {
        SqliteEncryptedStore store(folder.path());
        store.setItem("a", bytesOf("old"));
        store.setItem("b", bytesOf("old"));
    }
    {
        StoreLock lock(folder);
        SqliteEncryptedStore store(folder.path());
        EXPECT_THROW(store.reset(), EncryptedStore::Error);
        EXPECT_THROW(store.setItem("b", bytesOf("new")), EncryptedStore::Error);
        EXPECT_EQ(store.getItem("a"), std::nullopt);
    }
    SqliteEncryptedStore store(folder.path());
    EXPECT_EQ(store.getItem("a"), std::nullopt);
    EXPECT_EQ(store.getItem("b"), bytesOf("new"));
}

TEST(SqliteEncryptedStore, HeldBackChangesThatDoNotOpenAreSetAsideAndTheStoreGoesOn) {
    struct Case {
        const char* name;
        std::function<void(const TempFolder&)> damage;
    } cases[] = {
        {"noise",
         [](const TempFolder& f) {
             writeRaw(f / fp::platform::PendingChanges::kFile, Bytes(200, 0x5a));
         }},
        {"empty",
         [](const TempFolder& f) { writeRaw(f / fp::platform::PendingChanges::kFile, {}); }},
        {"sealed under another key",
         [](const TempFolder& f) {
             AtomicFile::replace(f / SqliteEncryptedStore::kKeyFile, Bytes(32, 1));
         }},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        SqliteEncryptedStore(folder.path()).setItem("k", bytesOf("old"));
        {
            StoreLock lock(folder);
            SqliteEncryptedStore store(folder.path());
            EXPECT_THROW(store.setItem("other", bytesOf("new")), EncryptedStore::Error);
        }
        c.damage(folder);
        SqliteEncryptedStore store(folder.path());
        EXPECT_NO_THROW(store.setItem("later", bytesOf("kept"))) << c.name;
        EXPECT_EQ(store.getItem("later"), bytesOf("kept")) << c.name;
        EXPECT_EQ(store.getItem("other"), std::nullopt) << c.name;
        EXPECT_EQ(setAside(folder, fp::platform::PendingChanges::kFile).size(), 1u) << c.name;
    }
}

namespace {

Bytes cborList(std::initializer_list<fp::runtime::Value> items) {
    return fp::runtime::ValueCbor::encode(fp::runtime::Value(fp::runtime::Value::List(items)));
}

// Another process's thing at one of the database's names, each made as a tamperer would.
struct Stranger {
    const char* name;
    std::function<void(const std::filesystem::path& at, const std::filesystem::path& outside)> make;
};
const Stranger kStrangers[] = {
    {"a FIFO", [](const auto& at, const auto&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
    {"a dangling link",
     [](const auto& at, const auto& outside) {
         std::filesystem::create_symlink(outside / "nowhere" / "file", at);
     }},
    {"a link to a file outside",
     [](const auto& at, const auto& outside) {
         writeRaw(outside / "file", bytesOf("untouched"));
         std::filesystem::create_symlink(outside / "file", at);
     }},
    {"a folder", [](const auto& at, const auto&) { std::filesystem::create_directory(at); }},
};

}  // namespace

// Without the check a FIFO at the journal's name hangs SQLite's look for a hot journal, and a
// link there sends the journal where it leads.
TEST(SqliteEncryptedStore, WhatIsNoRegularFileAtTheDatabasesNamesIsSetAsideAndNeverWaitedOn) {
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        for (const auto& stranger : kStrangers) {
            const std::string what = std::string(stranger.name) + " at " + suffix;
            TempFolder folder, outside;
            LoggedLines log;
            SqliteEncryptedStore(folder.path()).setItem("k", bytesOf("old"));
            const auto at = folder / (std::string(SqliteEncryptedStore::kDatabaseFile) + suffix);
            stranger.make(at, outside.path());
            {
                SqliteEncryptedStore store(folder.path());
                EXPECT_EQ(store.getItem("k"), bytesOf("old")) << what;
                store.setItem("k", bytesOf("new"));
            }
            EXPECT_EQ(SqliteEncryptedStore(folder.path()).getItem("k"), bytesOf("new")) << what;
            const std::string name = std::string(SqliteEncryptedStore::kDatabaseFile) + suffix;
            EXPECT_EQ(setAside(folder, name.c_str()).size(), 1u) << what;
            EXPECT_EQ(log.count("not a regular file"), 1) << what;
            EXPECT_FALSE(std::filesystem::exists(outside / "nowhere")) << what;
            if (std::filesystem::exists(outside / "file")) {
                EXPECT_EQ(AtomicFile::read(outside / "file"), bytesOf("untouched")) << what;
            }
        }
    }
}

TEST(SqliteEncryptedStore, WhatIsNoRegularFileInPlaceOfTheDatabaseIsSetAsideForAFreshOne) {
    for (const auto& stranger : kStrangers) {
        TempFolder folder, outside;
        stranger.make(folder / SqliteEncryptedStore::kDatabaseFile, outside.path());
        {
            SqliteEncryptedStore store(folder.path());
            EXPECT_EQ(store.getItem("k"), std::nullopt) << stranger.name;
            store.setItem("k", bytesOf("kept"));
        }
        EXPECT_EQ(SqliteEncryptedStore(folder.path()).getItem("k"), bytesOf("kept"))
            << stranger.name;
        EXPECT_EQ(setAside(folder, SqliteEncryptedStore::kDatabaseFile).size(), 1u)
            << stranger.name;
    }
}

TEST(SqliteEncryptedStore, AFifoThatTurnsUpWhileTheStoreIsOpenIsSetAsideAtTheNextOperation) {
    TempFolder folder;
    SqliteEncryptedStore store(folder.path());
    store.setItem("k", bytesOf("old"));
    const auto journal = folder / (std::string(SqliteEncryptedStore::kDatabaseFile) + "-journal");
    ASSERT_EQ(::mkfifo(journal.c_str(), 0600), 0);
    EXPECT_EQ(store.getItem("k"), bytesOf("old"));
    store.setItem("k", bytesOf("new"));
    EXPECT_EQ(store.getItem("k"), bytesOf("new"));
}

// Root writes any file: the store runs as a player would, for whom read-only means it.
TEST(SqliteEncryptedStore, WhatIsWrittenWhileTheDatabaseIsReadOnlyIsWhatReadsBackInThisRunAndTheNext) {
    TempFolder folder;
    LoggedLines log;
    const Unprivileged asPlayer({folder.path()});
    const auto database = folder / SqliteEncryptedStore::kDatabaseFile;
    {
        SqliteEncryptedStore store(folder.path());
        store.setItem("k", bytesOf("old"));
        store.setItem("kept", bytesOf("old"));
        store.setItem("gone", bytesOf("old"));
    }
    std::filesystem::permissions(database, std::filesystem::perms::owner_read);
    {
        SqliteEncryptedStore store(folder.path());
        EXPECT_EQ(store.getItem("k"), bytesOf("old"));
        EXPECT_THROW(store.setItem("k", bytesOf("new")), EncryptedStore::Error);
        EXPECT_THROW(store.removeItem("gone"), EncryptedStore::Error);
        EXPECT_EQ(store.getItem("k"), bytesOf("new"));
        EXPECT_EQ(store.getItem("gone"), std::nullopt);
        EXPECT_EQ(store.getItem("kept"), bytesOf("old")) << "what was not written reads as ever";
        EXPECT_THROW(store.setItem("k", bytesOf("newer")), EncryptedStore::Error);
        EXPECT_EQ(store.getItem("k"), bytesOf("newer"));
    }
    EXPECT_EQ(log.count("cannot be written"), 1) << "said once a run";
    EXPECT_EQ(SqliteEncryptedStore(folder.path()).getItem("k"), bytesOf("newer"))
        << "and in the next run, still read-only";
    std::filesystem::permissions(database, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write);
    {
        SqliteEncryptedStore store(folder.path());
        EXPECT_EQ(store.getItem("k"), bytesOf("newer"));
        EXPECT_FALSE(std::filesystem::exists(folder / fp::platform::PendingChanges::kFile));
    }
    SqliteEncryptedStore store(folder.path());
    EXPECT_EQ(store.getItem("k"), bytesOf("newer"));
    EXPECT_EQ(store.getItem("gone"), std::nullopt);
    EXPECT_EQ(store.getItem("kept"), bytesOf("old"));
}

// The caller of a read that failed under the lock answered from elsewhere (an empty list):
// what it writes next adds to the stored list, whether the lock still holds it back or not.
TEST(SqliteEncryptedStore, AWriteAfterAReadTheLockRefusedMergesWithTheStoredListInsteadOfReplacingIt) {
    for (const bool lockOutlivesTheRun : {true, false}) {
        TempFolder folder;
        SqliteEncryptedStore(folder.path()).setItem("list", cborList({"a"}));
        StoreLock lock(folder);
        {
            SqliteEncryptedStore store(folder.path());
            EXPECT_THROW(store.getItem("list"), EncryptedStore::Error);
            if (!lockOutlivesTheRun) lock.release();
            try {
                store.setItem("list", cborList({"b"}));
            } catch (const EncryptedStore::Error&) {
                EXPECT_TRUE(lockOutlivesTheRun);
            }
        }
        if (lockOutlivesTheRun) {
            SqliteEncryptedStore store(folder.path());
            EXPECT_EQ(store.getItem("list"), cborList({"b"})) << "what was held back";
            EXPECT_THROW(store.setItem("list", cborList({"b", "c"})), EncryptedStore::Error);
            lock.release();
        }
        const auto merged = lockOutlivesTheRun ? cborList({"a", "b", "c"}) : cborList({"a", "b"});
        EXPECT_EQ(SqliteEncryptedStore(folder.path()).getItem("list"), merged)
            << (lockOutlivesTheRun ? "held back over runs" : "written at once");
    }
}

// A writer's lock lets the read in, so the write knew the whole list: it replaces.
TEST(SqliteEncryptedStore, AWriteBuiltOnAReadThatSucceededReplacesEvenWhenHeldBack) {
    TempFolder folder;
    SqliteEncryptedStore(folder.path()).setItem("list", cborList({"a", "b"}));
    {
        StoreLock writer(folder, "BEGIN IMMEDIATE");
        SqliteEncryptedStore store(folder.path());
        EXPECT_EQ(store.getItem("list"), cborList({"a", "b"}));
        EXPECT_THROW(store.setItem("list", cborList({"b"})), EncryptedStore::Error);
    }
    EXPECT_EQ(SqliteEncryptedStore(folder.path()).getItem("list"), cborList({"b"}));
}
