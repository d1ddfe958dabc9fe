#include "gamekit/modules/ad/GameAdData.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "gamekit/modules/ad/WebFetcher.hpp"
#include "support/PromoFixture.hpp"

namespace fp::test {
namespace {

using runtime::Value;
using Mode = LocalHttpServer::Mode;

const char* THREE_GAMES = R"({"games":[
  {"url":"https://one.example/","icon":"/i1.png","200x120":"/w1.png"},
  {"url":"https://two.example/","icon":"/i2.png","200x120":"/w2.png"},
  {"url":"https://three.example/","icon":"/i3.png","200x120":"/w3.png","extra":[1,2]}],
  "other":{"ignored":true}})";

class GameAdDataTest : public PromoFixture {
protected:
    void configure(const std::string& path) {
        deliverConfig(Value{Value::Record{{"adData", server.url(path)}}});
    }
    int completes = 0;
    void countCompletes() {
        GameAdData::instance().addEventListener(GameAdData::COMPLETE,
                                                [this](runtime::Event&) { ++completes; });
    }
};

TEST_F(GameAdDataTest, FetchesOnceWithTheSevenQueryFieldsAndDealsInTurn) {
    server.route("/catalogue", {THREE_GAMES, "application/json"});
    GameInfo::appPackageID = "com.example.face paint";
    countCompletes();
    configure("/catalogue");
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.count("/catalogue"), 1);
    const std::string target = server.requests().front();
    for (const char* field : {"platformID=", "os=Linux", "manufacturer=", "screenW=1024",
                              "screenH=768", "language=en", "appID=com.example.face+paint"}) {
        EXPECT_NE(target.find(field), std::string::npos) << field << " missing in " << target;
    }
    EXPECT_EQ(completes, 1);
    auto& catalogue = GameAdData::instance();
    ASSERT_TRUE(catalogue.hasAdData());
    EXPECT_TRUE(catalogue.adData()["other"]["ignored"].asBoolean());
    std::vector<std::string> dealt;
    for (int i = 0; i < 5; ++i) dealt.push_back(catalogue.getAGameData()["url"].asText());
    EXPECT_EQ(dealt, (std::vector<std::string>{"https://one.example/", "https://two.example/",
                                               "https://three.example/", "https://one.example/",
                                               "https://two.example/"}));

    // A later record does not fetch again.
    configure("/catalogue");
    settle();
    EXPECT_EQ(server.count("/catalogue"), 1);
}

TEST_F(GameAdDataTest, WaitsForTheConfigurationAndSkipsAnEmptyAddress) {
    server.route("/catalogue", {THREE_GAMES, "application/json"});
    countCompletes();
    tickUntil([] { return false; }, 50);
    EXPECT_TRUE(server.requests().empty()) << "nothing is fetched before the configuration";
    deliverConfig(Value{Value::Record{{"mgLink", "https://mini.example/"}}});
    settle();
    EXPECT_TRUE(server.requests().empty()) << "no catalogue address: no fetch";
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(GameAdData::instance().getAGameData().isNone());
}

TEST_F(GameAdDataTest, ADocumentWithoutGamesStillCompletes) {
    server.route("/catalogue", {R"({"games":"none here"})", "application/json"});
    countCompletes();
    configure("/catalogue");
    ASSERT_TRUE(settle());
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(GameAdData::instance().hasAdData());
    EXPECT_TRUE(GameAdData::instance().getAGameData().isNone());
}

struct FailureCase {
    const char* name;
    LocalHttpServer::Route route;
    bool slowLimits;
};

// Test names and failures show the case by its name, not its bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class GameAdDataFailureTest : public GameAdDataTest,
                              public ::testing::WithParamInterface<FailureCase> {};

TEST_P(GameAdDataFailureTest, FailsSilentlyWithoutAnEvent) {
    const auto& c = GetParam();
    if (c.slowLimits) {
        FetchLimits quick;
        quick.lowSpeedSeconds = 1;
        quick.transferTimeoutMs = 1500;
        WebFetcher::instance().setLimits(quick);
    }
    server.route("/catalogue", c.route);
    countCompletes();
    configure("/catalogue");
    // The UI thread never waits for the answer: it is still out when the call returns.
    EXPECT_EQ(WebFetcher::instance().pending(), 1u);
    ASSERT_TRUE(settle(4000)) << "the fetch never ended";
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(GameAdData::instance().hasAdData());
    EXPECT_TRUE(GameAdData::instance().getAGameData().isNone());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, GameAdDataFailureTest,
    ::testing::Values(
        FailureCase{"NotJson", {"<html>hello</html>", "text/html"}, false},
        FailureCase{"JsonNull", {"null", "application/json"}, false},
        FailureCase{"ServerError", {THREE_GAMES, "application/json", 500}, false},
        FailureCase{"Reset", {"", "text/plain", 200, Mode::Reset}, false},
        FailureCase{"Stalled", {"", "text/plain", 200, Mode::Stall}, true},
        FailureCase{"HugeDeclared", {"", "application/json", 200, Mode::HugeDeclared}, false},
        FailureCase{"RunsPastOneMebibyte", {"", "application/json", 200, Mode::Endless}, false},
        FailureCase{
            "TooDeep", {std::string(100, '[') + std::string(100, ']'), "application/json"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameAdDataTest, OnlyWebAddressesAreFetched) {
    countCompletes();
    deliverConfig(Value{Value::Record{{"adData", "file:///etc/passwd"}}});
    ASSERT_TRUE(settle());
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(GameAdData::instance().hasAdData());
}

TEST_F(GameAdDataTest, ASecondDirectInstanceIsRefused) {
    GameAdData::instance();
    try {
        GameAdData second;
        FAIL() << "a second instance was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Please Use Static Instance Property!");
    }
}

}  // namespace
}  // namespace fp::test
