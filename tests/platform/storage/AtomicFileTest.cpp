#include "platform/storage/AtomicFile.hpp"

#include <sys/stat.h>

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
