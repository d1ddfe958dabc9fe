#include "hostkit/layout/DebugStartup.hpp"

#include <gtest/gtest.h>

#include "gamekit/data/IO.hpp"
#include "hostkit/api/API.hpp"
#include "hostkit/api/API_internal.hpp"
#include "hostkit/api/FakeHost.hpp"
#include "hostkit/api/UtilsAPI.hpp"
#include "hostkit/api/VirtualBridgeClock.hpp"
#include "platform/api/EncryptedStore.hpp"
#include "platform/storage/StorageSetup.hpp"
#include "platform/storage/support/TempFolder.hpp"
#include "runtime/GlobalSlots.hpp"

using fp::DebugStartup;
using fp::IO;
using fp::runtime::Value;

namespace {

class DebugStart : public ::testing::Test, protected fp::API_internal {
protected:
    void SetUp() override {
        fp::runtime::GlobalSlots::clear(fp::ApiCore::SLOT_NAME);
        resetBridge(clock);
    }
    void TearDown() override {
        fp::platform::StorageSetup::uninstall();
        IO::resetForTests();
        fp::runtime::GlobalSlots::clear(fp::ApiCore::SLOT_NAME);
        resetBridge(std::make_shared<fp::test::VirtualBridgeClock>());
    }
    void useStores(bool encrypted) {
        IO::resetForTests();
        ASSERT_TRUE(fp::platform::StorageSetup::install(folder.path(), encrypted));
    }
    void seedValues() {
        IO::writeData("RLN_clickedLNIDs", Value{Value::List{"a", "b"}});
        IO::writeData("score", 3);
        if (auto store = fp::platform::EncryptedStore::current())
            store->setItem("another-prefix:item", {1});
    }

    std::shared_ptr<fp::test::VirtualBridgeClock> clock =
        std::make_shared<fp::test::VirtualBridgeClock>();
    fp::test::FakeHost host;
    TempFolder folder;
};

}  // namespace

TEST_F(DebugStart, WipesAtOnceAndTheNoticeIsTheFirstToastOnceTheHostIsFound) {
    useStores(true);
    seedValues();
    DebugStartup::run();
    EXPECT_TRUE(IO::readData("RLN_clickedLNIDs").isNone());
    EXPECT_TRUE(IO::readData("score").isNone());
    EXPECT_EQ(fp::platform::EncryptedStore::current()->getItem("another-prefix:item"),
              std::nullopt);
    fp::UtilsAPI::showInfo("later toast");
    EXPECT_TRUE(host.calls.empty());

    host.install();
    clock->advance(fp::ApiCore::DETECTION_PERIOD_MS);
    ASSERT_TRUE(fp::API::isReady());
    std::vector<std::pair<std::string, double>> toasts;
    for (const auto& call : host.calls)
        if (call.command == "QUORREL_SHOW_INFO")
            toasts.emplace_back(call.payload["info"].asText(), call.payload["delay"].asNumber());
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[0], std::make_pair(std::string("【调试模式】所有数据被清空！"), 20000.0));
    EXPECT_EQ(toasts[1].first, "later toast");
}

TEST_F(DebugStart, OnADeviceWithoutTheEncryptedStoreTheSharedObjectIsCleared) {
    useStores(false);
    seedValues();
    DebugStartup::run();
    useStores(false);  // the next run reads the file
    EXPECT_TRUE(IO::readData("RLN_clickedLNIDs").isNone());
    EXPECT_TRUE(IO::readData("score").isNone());
}

TEST_F(DebugStart, AHostNeverFoundShowsNothingButTheDataIsWipedAllTheSame) {
    useStores(true);
    seedValues();
    DebugStartup::run();
    clock->advance(fp::ApiCore::DETECTION_PERIOD_MS * (fp::ApiCore::DETECTION_TICKS + 1));
    host.install();
    clock->advance(1000);
    EXPECT_FALSE(fp::API::isReady());
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(IO::readData("score").isNone());
}
