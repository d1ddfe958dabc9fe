// The push key is read through the app settings, as the entry reads it.
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "app/Main.hpp"
#include "platform/api/AppSettings.hpp"

namespace {

std::string pushKeyOf(const std::string& document) {
    return fp::platform::AppSettings::fromJson(document)
        .text(fp::Main::PUSH_KEY_SETTING)
        .value_or("");
}

}  // namespace

TEST(PushKeySetting, TheShippedSettingsConfigureNoKey) {
    std::ifstream in(std::string(FP_ASSETS_DIR) + "/settings.json");
    ASSERT_TRUE(in);
    EXPECT_EQ(pushKeyOf(std::string(std::istreambuf_iterator<char>(in), {})), "");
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
    for (const auto& c : cases) EXPECT_EQ(pushKeyOf(c.settings), c.key) << c.settings;
    EXPECT_EQ(pushKeyOf(""), "") << "a missing settings file reads as an empty document";
}
