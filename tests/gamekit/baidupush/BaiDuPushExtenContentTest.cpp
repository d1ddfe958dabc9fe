#include "gamekit/baidupush/BaiDuPushExtenContent.hpp"

#include <dlfcn.h>

#include <fstream>

#include <gtest/gtest.h>

#include "platform/SharedLibraryExtensions.hpp"
#include "platform/storage/support/TempFolder.hpp"

using fp::BaiDuPushExtenContent;
using fp::platform::SharedLibraryExtensions;
using fp::platform::NativeExtensions;

namespace {

const std::filesystem::path kFixtureFolder = FP_FIXTURE_EXTENSIONS_DIR;

// Reads what the fixture extension recorded, through the library the loader opened.
class FixtureRecord {
public:
    FixtureRecord() {
        handle_ = dlopen((kFixtureFolder / "com.quorrel.baidupush.so").c_str(), RTLD_NOW);
    }
    ~FixtureRecord() {
        if (handle_) dlclose(handle_);
    }
    int calls() const { return reinterpret_cast<int (*)()>(dlsym(handle_, "fixtureCalls"))(); }
    std::string lastKey() const {
        return reinterpret_cast<const char* (*)()>(dlsym(handle_, "fixtureLastKey"))();
    }

private:
    void* handle_ = nullptr;
};

class PushStart : public ::testing::Test {
protected:
    void TearDown() override {
        BaiDuPushExtenContent::resetForTests();
        NativeExtensions::install(nullptr);
    }
    void useFolder(const std::filesystem::path& folder) {
        NativeExtensions::install(std::make_shared<SharedLibraryExtensions>(folder));
    }
};

}  // namespace

TEST_F(PushStart, WithTheExtensionOnlyKeysOfElevenCharactersOrMoreAreSent) {
    useFolder(kFixtureFolder);
    auto push = BaiDuPushExtenContent::getInstance();
    ASSERT_TRUE(push->hasHandle());
    EXPECT_EQ(BaiDuPushExtenContent::getInstance(), push);
    FixtureRecord record;
    int before = record.calls();
    for (const char* tooShort : {"", "abc", "0123456789", "推送推送推送推送推送"}) {
        push->startWork(tooShort);
        EXPECT_EQ(record.calls(), before)
            << "sent a key of " << std::string(tooShort).size() << " bytes";
    }
    push->startWork("0123456789A");
    EXPECT_EQ(record.calls(), before + 1);
    EXPECT_EQ(record.lastKey(), "0123456789A");
    push->startWork("推送推送推送推送推送推");
    EXPECT_EQ(record.calls(), before + 2);
}

TEST_F(PushStart, WithoutTheExtensionEachCallMakesANewStarterThatDoesNothing) {
    TempFolder empty;
    TempFolder broken;
    std::ofstream(broken / "com.quorrel.baidupush.so") << "not a shared library";
    for (const auto& folder : {std::filesystem::path{}, empty.path(), broken.path()}) {
        useFolder(folder);
        auto first = BaiDuPushExtenContent::getInstance();
        auto second = BaiDuPushExtenContent::getInstance();
        EXPECT_NE(first, second) << folder;
        EXPECT_FALSE(first->hasHandle()) << folder;
        first->startWork("0123456789ABCDEF");
    }
    NativeExtensions::install(nullptr);
    EXPECT_FALSE(BaiDuPushExtenContent::getInstance()->hasHandle());
    // Once the extension is there, the next call keeps the starter.
    useFolder(kFixtureFolder);
    EXPECT_EQ(BaiDuPushExtenContent::getInstance(), BaiDuPushExtenContent::getInstance());
}
