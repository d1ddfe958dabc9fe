#include "gamekit/manager/RandomLNManager.hpp"

#include <gtest/gtest.h>

#include "gamekit/data/IO.hpp"
#include "hostkit/api/API.hpp"
#include "hostkit/api/API_internal.hpp"
#include "hostkit/api/FakeHost.hpp"
#include "hostkit/api/RuntimeBridgeClock.hpp"
#include "hostkit/layout/GameInfo.hpp"
#include "platform/api/AppLifecycle.hpp"
#include "platform/storage/StorageSetup.hpp"
#include "platform/storage/support/TempFolder.hpp"
#include "runtime/Clock.hpp"
#include "runtime/GlobalSlots.hpp"
#include "runtime/Scheduler.hpp"
#include "runtime/Stage.hpp"
#include "runtime/Ticker.hpp"

using fp::IO;
using fp::RandomLNManager;
using fp::runtime::Value;

namespace {

constexpr const char* kGetData = "QUORREL_BASE_GET_LN_DATA";
constexpr const char* kCancel = "QUORREL_BASE_CANCEL_LN";
constexpr const char* kAdd = "QUORREL_BASE_ADD_LN";

class Reminders : public ::testing::Test, protected fp::API_internal {
protected:
    void SetUp() override {
        fp::runtime::Scheduler::instance().clear();
        fp::runtime::Clock::instance().useVirtual(0);
        fp::runtime::GlobalSlots::clear(fp::ApiCore::SLOT_NAME);
        resetBridge(std::make_shared<fp::RuntimeBridgeClock>());
        fp::platform::AppLifecycle::install(lifecycle);
        fp::IO::resetForTests();
        ASSERT_TRUE(fp::platform::StorageSetup::install(folder.path(), true));
        fp::GameInfo::resetForTests();
        RandomLNManager::resetForTests();
        host = fp::test::FakeHost{};
    }
    void TearDown() override {
        RandomLNManager::resetForTests();
        fp::GameInfo::resetForTests();
        fp::platform::StorageSetup::uninstall();
        fp::IO::resetForTests();
        fp::platform::AppLifecycle::install(nullptr);
        fp::runtime::GlobalSlots::clear(fp::ApiCore::SLOT_NAME);
        resetBridge(std::make_shared<fp::RuntimeBridgeClock>());
        fp::runtime::Scheduler::instance().clear();
    }

    void advance(double ms) {
        auto& clock = fp::runtime::Clock::instance();
        const double until = clock.nowMs() + ms;
        while (clock.nowMs() < until) fp::runtime::Ticker::instance().step();
    }
    void connectHost() {
        host.install();
        ASSERT_TRUE(fp::API::isReady());
    }
    void openedThrough(const std::string& id) {
        host.answers[kGetData] = Value{Value::Record{{"__id__", id}}};
    }
    // The host calls of the reminder commands, in order, as "name id" lines.
    std::vector<std::string> reminderCalls() const {
        std::vector<std::string> out;
        for (const auto& call : host.calls) {
            if (call.command == kGetData) out.push_back("query");
            if (call.command == kCancel)
                out.push_back("cancel " + std::to_string(int(call.payload["id"].asNumber())));
            if (call.command == kAdd)
                out.push_back("add " + std::to_string(int(call.payload["id"].asNumber())));
        }
        return out;
    }
    std::vector<Value> added() const {
        std::vector<Value> out;
        for (const auto& call : host.calls)
            if (call.command == kAdd) out.push_back(call.payload);
        return out;
    }
    static void addCandidates(std::initializer_list<const char*> ids) {
        for (const char* id : ids)
            RandomLNManager::instance().addNotification(id, std::string("Title ") + id,
                                                        std::string("Message ") + id);
    }
    static std::vector<std::string> poolIds() {
        std::vector<std::string> ids;
        for (const auto& e : RandomLNManager::instance().pool()) ids.push_back(e.id);
        return ids;
    }

    std::shared_ptr<fp::platform::AppLifecycle::Signal> lifecycle =
        std::make_shared<fp::platform::AppLifecycle::Signal>();
    fp::test::FakeHost host;
    TempFolder folder;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(Reminders, AnEmptyPoolOnlyCancelsTheThreeNotifications) {
    connectHost();
    RandomLNManager::instance().startWork();
    EXPECT_EQ(reminderCalls(), (Calls{"query", "cancel 10001", "cancel 10002", "cancel 10005"}));
}

TEST_F(Reminders, TwoCandidatesFillDaysOneAndTwoWithTheirOwnData) {
    connectHost();
    RandomLNManager::setRandomSource([] { return 0.999; });  // always the last candidate
    addCandidates({"a", "b"});
    RandomLNManager::instance().startWork();
    EXPECT_EQ(reminderCalls(), (Calls{"query", "cancel 10001", "cancel 10002", "cancel 10005",
                                      "add 10001", "add 10002"}));
    auto adds = added();
    ASSERT_EQ(adds.size(), 2u);
    EXPECT_EQ(adds[0]["seconds"], Value{86400});
    EXPECT_EQ(adds[0]["title"], Value{"Title b"});
    EXPECT_EQ(adds[0]["message"], Value{"Message b"});
    EXPECT_TRUE(adds[0]["alertLabel"].isNone());
    EXPECT_EQ(adds[0]["extraData"], (Value{Value::Record{{"__id__", "b"}}}));
    EXPECT_EQ(adds[1]["seconds"], Value{172800});
    EXPECT_EQ(adds[1]["extraData"]["__id__"], Value{"a"});
    EXPECT_TRUE(RandomLNManager::instance().pool().empty());
}

TEST_F(Reminders, PicksFollowTheRandomNumberAndDebugRunsCountMinutes) {
    struct Case {
        bool debug;
        std::vector<double> seconds;
    } cases[] = {{false, {86400, 172800, 432000}}, {true, {60, 120, 300}}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        connectHost();  // before init: debug start-up sends its notice through the bridge
        if (c.debug) fp::GameInfo::init(std::make_shared<fp::runtime::Stage>(), 1024, 768, true);
        std::vector<double> draws{0.0, 0.5, 0.99};
        RandomLNManager::setRandomSource([draws, i = 0]() mutable { return draws[i++]; });
        addCandidates({"a", "b", "c", "d", "e"});
        RandomLNManager::instance().startWork();
        // From [a b c d e]: index 0 -> a; from [b c d e]: index 2 -> d; from [b c e]: e.
        auto adds = added();
        ASSERT_EQ(adds.size(), 3u);
        std::vector<std::string> picked;
        for (std::size_t i = 0; i < adds.size(); ++i) {
            picked.push_back(adds[i]["extraData"]["__id__"].asText());
            EXPECT_EQ(adds[i]["seconds"].asNumber(), c.seconds[i]) << "debug " << c.debug;
        }
        EXPECT_EQ(picked, (std::vector<std::string>{"a", "d", "e"}));
        EXPECT_EQ(poolIds(), (std::vector<std::string>{"b", "c"}));
    }
}

TEST_F(Reminders, AddingSetsTheIdInTheCallersRecordAndKeepsDuplicates) {
    Value data{Value::Record{{"level", 2}}};
    RandomLNManager::instance().addNotification("x", "T", "M", data);
    EXPECT_EQ(data["__id__"], Value{"x"});
    EXPECT_EQ(data["level"], Value{2});
    RandomLNManager::instance().addNotification("x", "T", "M");
    auto& pool = RandomLNManager::instance().pool();
    ASSERT_EQ(pool.size(), 2u);
    EXPECT_EQ(pool[1].data, (Value{Value::Record{{"__id__", "x"}}}));
}

TEST_F(Reminders, AnIdClickedInAnEarlierRunIsNeverAddedAgain) {
    IO::writeData(RandomLNManager::CLICKED_IDS_KEY, Value{Value::List{"b"}});
    addCandidates({"a", "b", "c"});
    EXPECT_EQ(poolIds(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(RandomLNManager::instance().clickedIds(), std::vector<std::string>{"b"});
}

TEST_F(Reminders, AStoredValueThatIsNotAListCountsAsEmpty) {
    IO::writeData(RandomLNManager::CLICKED_IDS_KEY, Value{"b"});
    addCandidates({"b"});
    EXPECT_EQ(poolIds(), std::vector<std::string>{"b"});
}

TEST_F(Reminders, ALaunchThroughAReminderRecordsItBeforeThePicks) {
    connectHost();
    openedThrough("a");
    addCandidates({"a", "b"});
    RandomLNManager::instance().startWork();
    EXPECT_EQ(reminderCalls(),
              (Calls{"query", "cancel 10001", "cancel 10002", "cancel 10005", "add 10001"}));
    EXPECT_EQ(added()[0]["extraData"]["__id__"], Value{"b"});
    EXPECT_EQ(IO::readData(RandomLNManager::CLICKED_IDS_KEY), Value{Value::List{"a"}});
    // The next run does not offer it again.
    RandomLNManager::resetForTests();
    addCandidates({"a", "b"});
    EXPECT_EQ(poolIds(), std::vector<std::string>{"b"});
}

TEST_F(Reminders, AReturnFromTheBackgroundIsCheckedHalfASecondAfterActivation) {
    connectHost();
    RandomLNManager::setRandomSource([] { return 0.0; });
    addCandidates({"a", "b", "c", "d", "e"});
    RandomLNManager::instance().startWork();
    ASSERT_EQ(poolIds(), (std::vector<std::string>{"d", "e"}));
    openedThrough("e");
    lifecycle->activate();
    advance(480);
    EXPECT_EQ(poolIds(), (std::vector<std::string>{"d", "e"}));
    advance(40);
    EXPECT_EQ(poolIds(), std::vector<std::string>{"d"});
    EXPECT_EQ(IO::readData(RandomLNManager::CLICKED_IDS_KEY), Value{Value::List{"e"}});
    // Each activation makes its own check; an id already known changes nothing.
    host.calls.clear();
    lifecycle->activate();
    lifecycle->activate();
    advance(600);
    EXPECT_EQ(reminderCalls(), (Calls{"query", "query"}));
    EXPECT_EQ(IO::readData(RandomLNManager::CLICKED_IDS_KEY), Value{Value::List{"e"}});
    // An id of a reminder already scheduled (not in the pool) is still remembered.
    openedThrough("a");
    lifecycle->activate();
    advance(600);
    EXPECT_EQ(IO::readData(RandomLNManager::CLICKED_IDS_KEY), (Value{Value::List{"e", "a"}}));
    EXPECT_EQ(poolIds(), std::vector<std::string>{"d"});
}

TEST_F(Reminders, NotificationDataWithoutAUsableIdIsIgnored) {
    connectHost();
    addCandidates({"a"});
    RandomLNManager::instance();
    for (Value data :
         {Value{}, Value{"a"}, Value{Value::Record{{"id", "a"}}},
          Value{Value::Record{{"__id__", ""}}}, Value{Value::Record{{"__id__", Value{}}}}}) {
        host.answers[kGetData] = data;
        lifecycle->activate();
        advance(600);
    }
    EXPECT_TRUE(RandomLNManager::instance().clickedIds().empty());
    EXPECT_EQ(poolIds(), std::vector<std::string>{"a"});
}

TEST_F(Reminders, ASecondStartWorkDoesNothingEvenBeforeTheBridgeIsReady) {
    addCandidates({"a", "b", "c"});
    RandomLNManager::instance().startWork();
    RandomLNManager::instance().startWork();
    EXPECT_TRUE(RandomLNManager::instance().started());
    EXPECT_TRUE(reminderCalls().empty());
    host.install();
    advance(150);
    ASSERT_TRUE(fp::API::isReady());
    RandomLNManager::instance().startWork();
    EXPECT_EQ(reminderCalls(), (Calls{"query", "cancel 10001", "cancel 10002", "cancel 10005",
                                      "add 10001", "add 10002", "add 10005"}));
}
