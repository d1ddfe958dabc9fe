#include "platform/SharedLibraryExtensions.hpp"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/storage/support/TempFolder.hpp"

using fp::platform::SharedLibraryExtensions;

namespace {

const std::filesystem::path kFixtureFolder = FP_FIXTURE_EXTENSIONS_DIR;

}  // namespace

TEST(SharedLibraryExtensions, IdsThatAreNotPlainFileNamesFindNothing) {
    SharedLibraryExtensions loader(kFixtureFolder / "sub");
    EXPECT_EQ(loader.open("../com.quorrel.baidupush"), nullptr);
    EXPECT_EQ(SharedLibraryExtensions(kFixtureFolder).open("/com.quorrel.baidupush"), nullptr);
    auto handle = SharedLibraryExtensions(kFixtureFolder).open("com.quorrel.baidupush");
    ASSERT_NE(handle, nullptr);
    EXPECT_FALSE(handle->call("noSuchFunction", {}));
}

TEST(SharedLibraryExtensions, MissingFoldersAndFilesThatAreNotLibrariesFindNothing) {
    TempFolder empty;
    TempFolder broken;
    std::ofstream(broken / "com.quorrel.baidupush.so") << "not a shared library";
    for (const auto& folder : {std::filesystem::path{}, empty.path(), broken.path()})
        EXPECT_EQ(SharedLibraryExtensions(folder).open("com.quorrel.baidupush"), nullptr) << folder;
}
