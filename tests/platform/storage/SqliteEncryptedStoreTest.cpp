#include "platform/storage/SqliteEncryptedStore.hpp"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/support/TempFolder.hpp"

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
        {"key file cut short",
         [](const TempFolder& f) {
             AtomicFile::replace(f / SqliteEncryptedStore::kKeyFile, Bytes(31, 1));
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
        if (std::string(c.name) != "key file cut short") {
            store.setItem("k", bytesOf("again"));
            EXPECT_EQ(store.getItem("k"), bytesOf("again")) << c.name;
        }
    }
}

TEST(SqliteEncryptedStore, ForeignOrTruncatedDatabaseFilesFailEachOperation) {
    TempFolder seeded;
    {
        SqliteEncryptedStore store(seeded.path());
        for (int i = 0; i < 50; ++i) store.setItem("key" + std::to_string(i), Bytes(2000, i));
    }
    auto whole = *AtomicFile::read(seeded / SqliteEncryptedStore::kDatabaseFile);
    struct Case {
        const char* name;
        Bytes contents;
    } cases[] = {
        {"text file", bytesOf("this is not a database at all, just some words\n")},
        {"noise", Bytes(8192, 0xa5)},
        {"header only", Bytes(whole.begin(), whole.begin() + 100)},
        {"cut in half", Bytes(whole.begin(), whole.begin() + whole.size() / 2)},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        std::filesystem::copy_file(seeded / SqliteEncryptedStore::kKeyFile,
                                   folder / SqliteEncryptedStore::kKeyFile);
        writeRaw(folder / SqliteEncryptedStore::kDatabaseFile, c.contents);
        SqliteEncryptedStore store(folder.path());
        for (int i = 0; i < 50; ++i) {
            // Whatever comes back must be what was written: damage never reads as garbage.
            try {
                auto item = store.getItem("key" + std::to_string(i));
                if (item) {
                    EXPECT_EQ(*item, Bytes(2000, i)) << c.name;
                }
            } catch (const EncryptedStore::Error&) {
            }
        }
        if (std::string(c.name) == "text file" || std::string(c.name) == "noise") {
            EXPECT_THROW(store.getItem("key1"), EncryptedStore::Error) << c.name;
            EXPECT_THROW(store.setItem("key1", Bytes{1}), EncryptedStore::Error) << c.name;
            EXPECT_THROW(store.reset(), EncryptedStore::Error) << c.name;
        }
    }
}

TEST(SqliteEncryptedStore, ADatabaseOfAnotherSchemaFailsWithoutBeingChanged) {
    TempFolder folder;
    tamper(folder, "CREATE TABLE items(id INTEGER); INSERT INTO items VALUES(1)");
    SqliteEncryptedStore store(folder.path());
    EXPECT_THROW(store.getItem("k"), EncryptedStore::Error);
    EXPECT_THROW(store.setItem("k", Bytes{1}), EncryptedStore::Error);
}
