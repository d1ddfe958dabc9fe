#include "gamekit/baidupush/PushKeySetting.hpp"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/storage/support/TempFolder.hpp"

using fp::PushKeySetting;

TEST(PushKeySetting, TheShippedSettingsConfigureNoKey) {
    EXPECT_EQ(PushKeySetting::read(FP_ASSETS_DIR), "");
}

TEST(PushKeySetting, OnlyATextFieldCountsAsAKey) {
    struct Case {
        const char* settings;
        const char* key;
    } cases[] = {
        {R"({"pushApiKey": "abcdefghijkl", "designWidth": 1024})", "abcdefghijkl"},
        {R"({"designWidth": 1024})", ""},
        {R"({"pushApiKey": 12345678901})", ""},
        {R"({"pushApiKey": null})", ""},
        {R"(["pushApiKey", "abcdefghijkl"])", ""},
        {R"({"pushApiKey": "abcdefghijkl")", ""},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        std::ofstream(folder / "settings.json") << c.settings;
        EXPECT_EQ(PushKeySetting::read(folder.path()), c.key) << c.settings;
    }
    TempFolder empty;
    EXPECT_EQ(PushKeySetting::read(empty.path()), "");
}
