#include "platform/BuiltInAssets.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

namespace fs = std::filesystem;
using fp::platform::builtInAssetsBeside;

// The installed place wins; a build folder's link serves when there is none; with neither,
// the installed place is named (so the error says where the assets should be).
TEST(BuiltInAssets, FoundFromTheProgramsFolderInstalledOrInABuildFolder) {
    std::string pattern = (fs::temp_directory_path() / "fp-assets-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const fs::path root = pattern;
    const fs::path bin = root / "bin";
    const fs::path installed = root / "share" / "panda-paint";  // the program's name
    const fs::path linked = bin / "assets";
    fs::create_directories(bin);
    EXPECT_EQ(builtInAssetsBeside(bin), installed) << "neither";
    fs::create_directories(linked);
    std::ofstream(linked / "application.xml") << "<application/>";
    EXPECT_EQ(builtInAssetsBeside(bin), linked) << "a build folder";
    fs::create_directories(installed);
    std::ofstream(installed / "application.xml") << "<application/>";
    EXPECT_EQ(builtInAssetsBeside(bin), installed) << "installed";
    fs::remove_all(root);
}
