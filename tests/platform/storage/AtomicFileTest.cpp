#include "platform/storage/AtomicFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "platform/storage/support/TempFolder.hpp"

using fp::platform::AtomicFile;

TEST(AtomicFile, ReplacesWholeAndLeavesNoTemporaryFiles) {
    TempFolder folder;
    auto target = folder / "object.sol";
    EXPECT_EQ(AtomicFile::read(target), std::nullopt);
    AtomicFile::replace(target, AtomicFile::Bytes(10000, 1));
    AtomicFile::replace(target, AtomicFile::Bytes{2, 3}, 0640);
    EXPECT_EQ(AtomicFile::read(target), (AtomicFile::Bytes{2, 3}));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(AtomicFile, AFailedReplaceKeepsTheOldFile) {
    TempFolder folder;
    auto target = folder / "object.sol";
    AtomicFile::replace(target, AtomicFile::Bytes{1});
    // A folder in the target's place cannot be renamed over.
    EXPECT_THROW(AtomicFile::replace(folder / "missing" / "x", AtomicFile::Bytes{1}),
                 std::system_error);
    std::filesystem::create_directory(folder / "dir");
    std::filesystem::create_directory(folder / "dir" / "inner");
    EXPECT_THROW(AtomicFile::replace(folder / "dir", AtomicFile::Bytes{1}), std::system_error);
    EXPECT_THROW(AtomicFile::read(folder / "dir"), std::system_error);
    EXPECT_EQ(AtomicFile::read(target), AtomicFile::Bytes{1});
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 2);
}

TEST(AtomicFile, ReplacingInAnOpenFolderReplacesALinkInsteadOfFollowingIt) {
    TempFolder folder, outside;
    std::filesystem::create_directory(folder / "data");
    AtomicFile::replace(outside / "theirs", AtomicFile::Bytes{9});
    std::filesystem::create_symlink(outside / "theirs", folder / "data" / "mine");
    const int data = ::open((folder / "data").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(data, 0);
    AtomicFile::replaceAt(data, "mine", AtomicFile::Bytes{1, 2});
    ::close(data);
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "data" / "mine"));
    EXPECT_EQ(AtomicFile::read(folder / "data" / "mine"), (AtomicFile::Bytes{1, 2}));
    EXPECT_EQ(AtomicFile::read(outside / "theirs"), AtomicFile::Bytes{9});
}

TEST(AtomicFile, CreateNewTakesTheFirstFreeNameAndNeverReplacesAFile) {
    TempFolder folder;
    auto nameFor = [](int attempt) { return "picture-" + std::to_string(attempt) + ".png"; };
    { std::ofstream(folder / "picture-1.png") << "not ours"; }
    auto first = AtomicFile::createNew(folder.path(), nameFor, AtomicFile::Bytes{7}, 0644);
    EXPECT_EQ(first, folder / "picture-2.png");
    auto second = AtomicFile::createNew(folder.path(), nameFor, AtomicFile::Bytes{8, 9});
    EXPECT_EQ(second, folder / "picture-3.png");
    EXPECT_EQ(AtomicFile::read(folder / "picture-1.png"),
              (AtomicFile::Bytes{'n', 'o', 't', ' ', 'o', 'u', 'r', 's'}));
    EXPECT_EQ(AtomicFile::read(first), AtomicFile::Bytes{7});
    EXPECT_EQ(AtomicFile::read(second), (AtomicFile::Bytes{8, 9}));
    struct stat info {};
    ASSERT_EQ(::stat(first.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);

    // Every name taken: a failure, and nothing is left behind.
    try {
        AtomicFile::createNew(folder.path(), nameFor, AtomicFile::Bytes{1}, 0600, 3);
        ADD_FAILURE() << "all three names were taken";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code(), std::errc::file_exists);
    }
    EXPECT_THROW(AtomicFile::createNew(folder / "missing", nameFor, AtomicFile::Bytes{1}),
                 std::system_error);
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        EXPECT_FALSE(AtomicFile::isTemporary(entry.path())) << entry.path();
        ++entries;
    }
    EXPECT_EQ(entries, 3);
}

TEST(AtomicFile, TemporaryFilesAreKnownByTheirPrefix) {
    EXPECT_TRUE(AtomicFile::isTemporary("/data/.panda-paint-tmp-a1B2c3"));
    EXPECT_FALSE(AtomicFile::isTemporary("/data/panda-paint-tmp-a1B2c3"));
    EXPECT_FALSE(AtomicFile::isTemporary("/data/.panda-paint-tmp-x/game.sol"));
    EXPECT_FALSE(AtomicFile::isTemporary("/data/game.sol"));
}
