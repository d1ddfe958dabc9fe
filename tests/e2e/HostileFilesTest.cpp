// Stored files and configuration that someone (or a broken disk) put in the game's way: the
// real binary starts, plays and quits cleanly whatever it finds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "Harness.hpp"

namespace fp::e2e {
namespace {

namespace fs = std::filesystem;

void writeNested(const fs::path& file, int depth) {
    std::ofstream(file) << R"({"pending":)" << std::string(depth, '[') << std::string(depth, ']')
                        << "}";
}
void makeFifo(const fs::path& file) {
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << file;
}
void makeSparse(const fs::path& file, off_t size) {
    std::ofstream(file).close();
    ASSERT_EQ(::truncate(file.c_str(), size), 0) << file;
}

struct HostileCase {
    const char* name;
    std::function<void(const fs::path& data)> plant;
};

class HostileStoredFiles : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileStoredFiles, TheGameStartsAndQuitsCleanly) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    GetParam().plant(data);
    Game game({"--data-dir", data.string()});
    EXPECT_EQ(game.ok({{"op", "wait"}, {"ms", 1000}})["ok"], true);
    EXPECT_EQ(game.ok({{"op", "tree"}})["screen"], "SplashScreen");
    game.send(R"({"op":"quit"})");
    EXPECT_EQ(game.waitExit(std::chrono::seconds(10)), 0) << game.errorText();
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileStoredFiles,
    ::testing::Values(
        HostileCase{"NotificationsNested150000Deep",
                    [](const fs::path& d) { writeNested(d / "host-notifications.json", 150000); }},
        HostileCase{"NotificationsAFifo",
                    [](const fs::path& d) { makeFifo(d / "host-notifications.json"); }},
        HostileCase{"KeyFileAFifo", [](const fs::path& d) { makeFifo(d / "encrypted-store.key"); }},
        HostileCase{"KeyFileOfAGigabyte",
                    [](const fs::path& d) { makeSparse(d / "encrypted-store.key", 1L << 30); }},
        HostileCase{"SharedObjectAFifo", [](const fs::path& d) { makeFifo(d / "__quorrel__.sol"); }},
        HostileCase{"SharedObjectOfAGigabyte",
                    [](const fs::path& d) { makeSparse(d / "__quorrel__.sol", 1L << 30); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostileRemoteConfig, ADeepOrHugeOrFifoRecordIsIgnored) {
    TempDir dir;
    writeNested(dir.path() / "deep.json", 150000);
    makeSparse(dir.path() / "huge.json", 100L << 20);
    makeFifo(dir.path() / "fifo.json");
    for (const char* file : {"deep.json", "huge.json", "fifo.json"}) {
        Game game({"--remote-config", dir / file});
        game.ok({{"op", "wait"}, {"ms", 1000}});
        EXPECT_EQ(game.ok({{"op", "find"}, {"name", "minigame_btn"}})["nodes"][0]["visible"], false)
            << file;
        game.send(R"({"op":"quit"})");
        EXPECT_EQ(game.waitExit(std::chrono::seconds(10)), 0) << file << ": " << game.errorText();
    }
}

TEST(DataFolder, AFolderTheGameMakesAndItsStoresArePrivate) {
    TempDir dir;
    const fs::path data = dir.path() / "new" / "data";
    Game game({"--data-dir", data.string()});
    game.ok({{"op", "wait"}, {"ms", 1500}});  // the host appears and reminders are scheduled
    game.send(R"({"op":"quit"})");
    ASSERT_EQ(game.waitExit(std::chrono::seconds(10)), 0) << game.errorText();
    const auto mode = [](const fs::path& p) {
        struct stat info{};
        return ::stat(p.c_str(), &info) == 0 ? int(info.st_mode & 0777) : -1;
    };
    EXPECT_EQ(mode(data), 0700);
    for (const char* file : {"encrypted-store.db", "host-notifications.json"})
        EXPECT_EQ(mode(data / file), 0600) << file;
}

// The folder's mode is the caller's; what the game writes in it is private all the same.
TEST(DataFolder, AnExistingFolderKeepsItsModeAndEveryFileTheGameWritesInItIsPrivate) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directory(data);
    ASSERT_EQ(::chmod(data.c_str(), 0755), 0);
    {
        Game game({"--data-dir", data.string(), "--debug"});
        game.ok({{"op", "wait"}, {"ms", 1500}});
        game.send(R"({"op":"quit"})");
        ASSERT_EQ(game.waitExit(std::chrono::seconds(10)), 0) << game.errorText();
    }
    struct stat info{};
    ASSERT_EQ(::stat(data.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u);
    for (const char* file : {"encrypted-store.db", "host-notifications.json"})
        EXPECT_TRUE(fs::is_regular_file(data / file)) << file;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        ASSERT_EQ(::lstat(entry.path().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, S_ISDIR(info.st_mode) ? 0700u : 0600u) << entry.path();
    }
}

}  // namespace
}  // namespace fp::e2e
