#include "platform/DeviceProfile.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using fp::platform::findDevicePreset;
using fp::platform::loadDeviceProfile;
using fp::platform::parseDeviceProfile;

namespace {

bool contains(std::string text, const char* word) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text.find(word) != std::string::npos;
}

}  // namespace

// What the layout rules make of each preset: iOS by name, pads by diagonal, store family.
TEST(DeviceProfile, PresetsLookLikeTheirDevices) {
    struct Case {
        const char* name;
        bool iOS, pad, amazon, storeId;
    };
    const Case cases[] = {{"android-phone", false, false, false, false},
                          {"android-tablet", false, true, false, false},
                          {"amazon-tablet", false, true, true, true},
                          {"iphone", true, false, false, true},
                          {"ipad", true, true, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = findDevicePreset(c.name);
        ASSERT_TRUE(p);
        EXPECT_FALSE(contains(p->os, "win") || contains(p->os, "mac")) << p->os;
        bool iOS = contains(p->os, "iphone") || contains(p->os, "ipad");
        EXPECT_EQ(iOS, c.iOS) << p->os;
        double inches = std::hypot(p->fullScreenWidth / p->dpi, p->fullScreenHeight / p->dpi);
        EXPECT_EQ(inches > 6.8, c.pad) << inches;
        EXPECT_EQ(p->amazon, c.amazon);
        EXPECT_EQ(p->platformId.has_value(), c.storeId);
        EXPECT_FALSE(contains(p->language, "cn"));
    }
    EXPECT_FALSE(findDevicePreset("nokia"));
}

TEST(DeviceProfile, JsonFileGivesEveryField) {
    auto path = std::filesystem::temp_directory_path() / "fp-device-profile-test.json";
    std::ofstream(path)
        << R"({"name":"tv","os":"Linux 4.9","manufacturer":"Acme","language":"zh-CN",
        "dpi":160,"width":1920,"height":1080,"platformId":"X1","amazon":true})";
    auto r = loadDeviceProfile(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(r.profile) << r.error;
    EXPECT_EQ(r.profile->name, "tv");
    EXPECT_EQ(r.profile->os, "Linux 4.9");
    EXPECT_EQ(r.profile->manufacturer, "Acme");
    EXPECT_EQ(r.profile->language, "zh-CN");
    EXPECT_EQ(r.profile->dpi, 160);
    EXPECT_EQ(r.profile->fullScreenWidth, 1920);
    EXPECT_EQ(r.profile->fullScreenHeight, 1080);
    EXPECT_EQ(r.profile->platformId, "X1");
    EXPECT_TRUE(r.profile->amazon);
}

TEST(DeviceProfile, OptionalFieldsDefault) {
    auto r = parseDeviceProfile(R"({"os":"Android 13","dpi":300,"width":800,"height":480})", "f");
    ASSERT_TRUE(r.profile) << r.error;
    EXPECT_EQ(r.profile->language, "en");
    EXPECT_FALSE(r.profile->platformId);
    EXPECT_FALSE(r.profile->amazon);
}

TEST(DeviceProfile, BadProfilesAreRefusedWithTheFault) {
    struct Case {
        const char* json;
        const char* fault;
    };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[1]", "not a JSON object"},
        {R"({"dpi":300,"width":800,"height":480})", "\"os\" is missing"},
        {R"({"os":1,"dpi":300,"width":800,"height":480})", "\"os\" must be a text"},
        {R"({"os":"a","dpi":0,"width":800,"height":480})", "\"dpi\" is out of range"},
        {R"({"os":"a","dpi":300,"width":80.5,"height":480})", "\"width\" is out of range"},
        {R"({"os":"a","dpi":300,"width":800,"height":1e9})", "\"height\" is out of range"},
        {R"({"os":"a","dpi":300,"width":8193,"height":480})",
         "\"width\" is out of range (a whole number from 1 to 8192)"},
        {R"({"os":"a","dpi":"300","width":800,"height":480})", "\"dpi\" must be a number"},
        {R"({"os":"a","dpi":300,"width":800,"height":480,"amazon":1})", "\"amazon\""},
    };
    for (const auto& c : cases) {
        auto r = parseDeviceProfile(c.json, "dev.json");
        EXPECT_FALSE(r.profile) << c.json;
        EXPECT_NE(r.error.find("dev.json"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.fault), std::string::npos) << c.json << " -> " << r.error;
    }
}

TEST(DeviceProfile, AFileThatIsNoProfileIsRefusedUnreadNamingIt) {
    std::string pattern = (std::filesystem::temp_directory_path() / "fp-profile-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const std::filesystem::path dir = pattern;
    std::ofstream(dir / "huge.json").close();
    ASSERT_EQ(::truncate((dir / "huge.json").c_str(), 100L << 20), 0);
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    std::ofstream(dir / "deep.json") << std::string(20000, '[') << std::string(20000, ']');
    for (auto [file, fault] : {std::pair{"huge.json", "larger than 65536 bytes"},
                               {"fifo.json", "not a regular file"},
                               {"deep.json", "not valid JSON"}}) {
        auto r = loadDeviceProfile((dir / file).string());
        EXPECT_FALSE(r.profile) << file;
        EXPECT_NE(r.error.find((dir / file).string()), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(fault), std::string::npos) << r.error;
    }
    std::filesystem::remove_all(dir);
}

TEST(DeviceProfile, UnknownNameThatIsNoFileListsThePresets) {
    auto r = loadDeviceProfile("/no/such/device.json");
    EXPECT_FALSE(r.profile);
    EXPECT_NE(r.error.find("/no/such/device.json"), std::string::npos);
    EXPECT_NE(r.error.find("android-phone"), std::string::npos);
}
