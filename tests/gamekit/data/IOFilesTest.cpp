#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "gamekit/data/ContainedFiles.hpp"
#include "gamekit/data/IO.hpp"
#include "gamekit/data/support/StorageFixture.hpp"
#include "platform/api/DataFolder.hpp"
#include "platform/storage/FixedDataFolder.hpp"

using fp::IO;
using Bytes = fp::runtime::Value::Bytes;

using IOFiles = StorageFixture;

TEST_F(IOFiles, WriteReadAndDeleteOneFile) {
    Bytes bytes{0, 1, 2, 0xff};
    EXPECT_TRUE(IO::writeFile("picture.bin", bytes));
    EXPECT_TRUE(IO::writeFile("picture.bin", bytes));  // emptied and written again
    EXPECT_EQ(IO::readFile("picture.bin"), bytes);
    EXPECT_TRUE(IO::writeFile("empty", {}));
    EXPECT_EQ(IO::readFile("empty"), Bytes{});
    EXPECT_TRUE(IO::deleteFile("picture.bin"));
    EXPECT_FALSE(IO::deleteFile("picture.bin"));
    EXPECT_EQ(IO::readFile("picture.bin"), std::nullopt);
}

TEST_F(IOFiles, AWriteReplacesTheFileWholeAndNeverWritesThroughAnotherNameOfIt) {
    // A second name of an app file, made outside the folder, keeps what it had: the new
    // bytes go to a new file that takes the app file's name only once it is whole.
    TempFolder outside;
    ASSERT_TRUE(IO::writeFile("picture.bin", {1, 2, 3}));
    std::filesystem::create_hard_link(folder / "picture.bin", outside / "other-name");
    ASSERT_TRUE(IO::writeFile("picture.bin", {4}));
    EXPECT_EQ(IO::readFile("picture.bin"), Bytes{4});
    std::ifstream other(outside / "other-name", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(other), {}), std::string("\1\2\3"));
    struct stat info {};
    ASSERT_EQ(::stat((folder / "picture.bin").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".panda-paint-tmp-"))
            << "no temporary file is left: " << entry.path();
}

TEST_F(IOFiles, NamesInsideSubfoldersWorkWhenTheSubfolderExists) {
    EXPECT_FALSE(IO::writeFile("sub/f", {1}));
    std::filesystem::create_directory(folder / "sub");
    EXPECT_TRUE(IO::writeFile("sub/f", {1}));
    EXPECT_EQ(IO::readFile("sub/../sub/./f"), Bytes{1});
    EXPECT_FALSE(IO::deleteFile("sub"));
    EXPECT_EQ(IO::readFile("sub"), std::nullopt);
    EXPECT_TRUE(IO::deleteFile("sub/f"));
}

TEST_F(IOFiles, NamesOutsideTheDataFolderAnswerFalseOrNone) {
    std::filesystem::create_directory(folder / "data");
    std::ofstream(folder / "outside") << "secret";
    // A data folder one level down, so that "../outside" names a real file.
    fp::platform::DataFolder::install(
        std::make_shared<fp::platform::FixedDataFolder>(folder / "data"));
    const std::string absolute = (folder / "outside").string();
    for (std::string name :
         {absolute, std::string("../outside"), std::string("a/../../outside"), std::string(""),
          std::string("."), std::string("a/.."), std::string("x/"), std::string("nul\0x", 5)}) {
        EXPECT_FALSE(IO::writeFile(name, {1})) << name;
        EXPECT_EQ(IO::readFile(name), std::nullopt) << name;
        EXPECT_FALSE(IO::deleteFile(name)) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "outside"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "data"));
}

TEST_F(IOFiles, WithoutADataFolderEveryFileOperationFails) {
    fp::platform::DataFolder::install(nullptr);
    EXPECT_FALSE(IO::writeFile("f", {1}));
    EXPECT_EQ(IO::readFile("f"), std::nullopt);
    EXPECT_FALSE(IO::deleteFile("f"));
}

TEST_F(IOFiles, LinksLeadingOutAndTheStoresOwnFilesAreRefused) {
    std::filesystem::create_directory(folder / "data");
    std::filesystem::create_directory(folder / "elsewhere");
    std::ofstream(folder / "outside") << "secret";
    fp::platform::DataFolder::install(
        std::make_shared<fp::platform::FixedDataFolder>(folder / "data"));
    std::filesystem::create_symlink(folder / "outside", folder / "data" / "link");
    std::filesystem::create_directory_symlink(folder / "elsewhere", folder / "data" / "away");
    for (const char* name :
         {"link", "away/new", "encrypted-store.db", "encrypted-store.db-journal",
          "encrypted-store.key", "__quorrel__.sol", "host-notifications.json",
          ".panda-paint-tmp-abc123", "__quorrel__.sol.damaged-20261223T000000Z"}) {
        EXPECT_FALSE(IO::writeFile(name, {1})) << name;
        EXPECT_EQ(IO::readFile(name), std::nullopt) << name;
        EXPECT_FALSE(IO::deleteFile(name)) << name;
    }
    std::ifstream in(folder / "outside");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "secret");
    EXPECT_TRUE(std::filesystem::is_empty(folder / "elsewhere"));
    // A link that stays inside is an app file like any other.
    std::filesystem::create_directory(folder / "data" / "sub");
    std::filesystem::create_directory_symlink(folder / "data" / "sub", folder / "data" / "alias");
    EXPECT_TRUE(IO::writeFile("alias/f", {7}));
    EXPECT_EQ(IO::readFile("sub/f"), Bytes{7});
}

TEST_F(IOFiles, NoLinkLeadsAFileOperationOutOfTheFolder) {
    namespace fs = std::filesystem;
    fs::create_directory(folder / "data");
    fs::create_directory(folder / "elsewhere");
    std::ofstream(folder / "outside") << "secret";
    const fs::path data = folder / "data";
    fp::platform::DataFolder::install(std::make_shared<fp::platform::FixedDataFolder>(data));
    fs::create_symlink("../outside", data / "up");
    fs::create_symlink("hop", data / "chain");
    fs::create_symlink("../elsewhere/new", data / "hop");
    fs::create_symlink(folder / "elsewhere" / "new", data / "dangling");
    fs::create_symlink("loop", data / "loop");
    fs::create_symlink("encrypted-store.db", data / "store-alias");
    fs::create_directory(data / "sub");
    fs::create_symlink("../..", data / "sub" / "top");
    for (const char* name : {"up", "chain", "dangling", "loop", "store-alias", "sub/top/outside"}) {
        EXPECT_FALSE(IO::writeFile(name, {1})) << name;
        EXPECT_EQ(IO::readFile(name), std::nullopt) << name;
        EXPECT_FALSE(IO::deleteFile(name)) << name;
    }
    std::ifstream in(folder / "outside");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "secret");
    EXPECT_TRUE(fs::is_empty(folder / "elsewhere")) << "not even through a dangling link";
    // A relative link that stays inside works, and removing it leaves its target.
    fs::create_symlink("sub/f", data / "near");
    EXPECT_TRUE(IO::writeFile("near", {3}));
    EXPECT_EQ(IO::readFile("sub/f"), Bytes{3});
    EXPECT_TRUE(IO::deleteFile("near"));
    EXPECT_EQ(IO::readFile("sub/f"), Bytes{3});
}

TEST_F(IOFiles, AFifoInPlaceOfAnAppFileIsRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(IO::writeFile("pipe", {1}));
    EXPECT_EQ(IO::readFile("pipe"), std::nullopt);
    EXPECT_FALSE(IO::deleteFile("pipe"));
}

TEST_F(IOFiles, AFolderSwappedForALinkOutDuringWritesNeverLetsOneOut) {
    namespace fs = std::filesystem;
    fs::create_directory(folder / "data");
    fs::create_directory(folder / "elsewhere");
    const fs::path data = folder / "data";
    fp::platform::DataFolder::install(std::make_shared<fp::platform::FixedDataFolder>(data));
    fs::create_directory(data / "real");
    fs::create_symlink(folder / "elsewhere", data / "link");
    fs::create_directory(data / "sub");
    // Flips "sub" between a folder inside and a link out, as fast as it can.
    std::atomic<bool> done{false};
    std::thread swapper([&] {
        bool out = false;
        while (!done) {
            ::rename((data / (out ? "real" : "link")).c_str(), (data / "spare").c_str());
            ::rename((data / "sub").c_str(), (data / (out ? "link" : "real")).c_str());
            ::rename((data / "spare").c_str(), (data / "sub").c_str());
            out = !out;
        }
    });
    for (int i = 0; i < 3000; ++i) IO::writeFile("sub/f", {1});
    done = true;
    swapper.join();
    EXPECT_TRUE(fs::is_empty(folder / "elsewhere"));
}

// Links into links, relative and absolute, through a linked folder: each hop stays inside,
// so the file at the end is the one read, written and kept when the first link goes.
TEST_F(IOFiles, AChainOfLinksThatStaysInsideLeadsToTheFileAtItsEnd) {
    namespace fs = std::filesystem;
    fs::create_directory(folder / "sub");
    fs::create_directory_symlink("sub", folder / "room");
    fs::create_symlink("room/second", folder / "first");
    fs::create_symlink(folder / "sub" / "third", folder / "sub" / "second");
    fs::create_symlink("../sub/end", folder / "sub" / "third");
    EXPECT_TRUE(IO::writeFile("first", {4, 2}));
    EXPECT_EQ(IO::readFile("sub/end"), (Bytes{4, 2}));
    EXPECT_EQ(IO::readFile("first"), (Bytes{4, 2}));
    EXPECT_TRUE(fs::is_symlink(folder / "first")) << "the link is kept, its end replaced";
    EXPECT_TRUE(IO::deleteFile("first"));
    EXPECT_EQ(IO::readFile("sub/end"), (Bytes{4, 2}));
}

// As long a chain as a walk follows, and one link more: a loop in all but name.
TEST_F(IOFiles, AChainOfLinksIsFollowedUpToItsLimitAndRefusedBeyond) {
    namespace fs = std::filesystem;
    constexpr int kMax = fp::ContainedFiles::kMaxLinks;
    std::ofstream(folder / "end") << "x";
    for (int i = 0; i <= kMax; ++i)
        fs::create_symlink(i == 0 ? "end" : "hop" + std::to_string(i - 1),
                           folder / ("hop" + std::to_string(i)));
    const std::string longest = "hop" + std::to_string(kMax - 1);
    const std::string tooLong = "hop" + std::to_string(kMax);
    EXPECT_EQ(IO::readFile(longest), Bytes{'x'});
    EXPECT_EQ(IO::readFile(tooLong), std::nullopt);
    EXPECT_FALSE(IO::writeFile(tooLong, {1}));
    EXPECT_EQ(IO::readFile("end"), Bytes{'x'});
}

// Sparse, so the file costs no disk: a read that took it whole would take its size in memory.
TEST_F(IOFiles, AFileLargerThanAnyStoredFileIsRefusedUnread) {
    constexpr auto kCap = fp::ContainedFiles::kMaxReadBytes;
    for (const auto& [name, size] : {std::pair{"at-cap", kCap}, std::pair{"over-cap", kCap + 1},
                                     std::pair{"huge", std::size_t{3} << 30}}) {
        std::ofstream(folder / name).close();
        std::filesystem::resize_file(folder / name, size);
    }
    const auto atCap = IO::readFile("at-cap");
    ASSERT_TRUE(atCap.has_value());
    EXPECT_EQ(atCap->size(), kCap);
    EXPECT_EQ(IO::readFile("over-cap"), std::nullopt);
    EXPECT_EQ(IO::readFile("huge"), std::nullopt);
}
