#include "platform/storage/StaleTemporaries.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/api/DataFolder.hpp"
#include "platform/storage/StorageSetup.hpp"
#include "platform/storage/support/TempFolder.hpp"

using fp::platform::StaleTemporaries;

namespace {

void write(const std::filesystem::path& file, std::chrono::seconds age) {
    std::ofstream(file) << "half a write";
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - age);
}

}  // namespace

TEST(StaleTemporaries, OnlyOurOldTemporariesGoAtStartUp) {
    TempFolder folder;
    using std::chrono::seconds;
    write(folder / ".panda-paint-tmp-a1b2c3", seconds(3600));
    write(folder / ".panda-paint-tmp-d4e5f6", seconds(120));
    write(folder / ".panda-paint-tmp-young1", seconds(0));  // another copy of the game, writing
    write(folder / "__quorrel__.sol", seconds(3600));
    write(folder / ".other-tmp-a1b2c3", seconds(3600));
    std::filesystem::create_directory(folder / ".panda-paint-tmp-folder");

    ASSERT_TRUE(fp::platform::StorageSetup::install(folder.path(), true));
    fp::platform::StorageSetup::uninstall();
    for (const char* gone : {".panda-paint-tmp-a1b2c3", ".panda-paint-tmp-d4e5f6"})
        EXPECT_FALSE(std::filesystem::exists(folder / gone)) << gone;
    for (const char* kept : {".panda-paint-tmp-young1", "__quorrel__.sol", ".other-tmp-a1b2c3",
                             ".panda-paint-tmp-folder"})
        EXPECT_TRUE(std::filesystem::exists(folder / kept)) << kept;
    EXPECT_EQ(StaleTemporaries::remove(folder / "no-such-folder"), 0);
}
