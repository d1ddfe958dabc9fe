#include "hostkit/api/AdAPI.hpp"

#include <gtest/gtest.h>

#include "BridgeFixture.hpp"

using fp::AdAPI;
using fp::API;
using fp::runtime::Value;

namespace {

class AdAPITest : public fp::test::BridgeFixture {
protected:
    int embedAdsSent() const {
        int n = 0;
        for (const auto& c : host.calls) n += c.command == "QUORREL_SHOW_EMBED_UI_AD";
        return n;
    }
};

TEST_F(AdAPITest, EmbeddedAdThrottleBoundaries) {
    connectHost();
    struct Step {
        double at;                       // ms since start
        std::optional<double> interval;  // none: the default
        bool passes;
    } steps[] = {
        {100, {}, true},     // the first of a run always passes
        {20099, {}, false},  // 19999 ms later
        {20100, {}, true},   // exactly 20000 ms later: not less than the interval
        {20200, 0, true},    // interval 0 always passes and moves the last time
        {40100, {}, false},  // 19900 ms after the interval-0 request
        {40200, {}, true},
    };
    int expected = 0;
    for (const auto& s : steps) {
        clock->advance(s.at - clock->nowMs());
        AdAPI::showEmbedUIAd(s.interval);
        expected += s.passes;
        EXPECT_EQ(embedAdsSent(), expected) << "at " << s.at;
    }
    EXPECT_EQ(AdAPI::lastShowEmebedUIAdTime, 40200);
}

TEST_F(AdAPITest, FirstEmbeddedAdPassesEvenAtTheVeryStart) {
    EXPECT_EQ(AdAPI::lastShowEmebedUIAdTime, -30000);
    AdAPI::showEmbedUIAd();
    EXPECT_EQ(AdAPI::lastShowEmebedUIAdTime, 0);
    connectHost();
    EXPECT_EQ(embedAdsSent(), 1);
}

TEST_F(AdAPITest, ThrottledRequestNeverCallsItsHandlerNorTellsObservers) {
    int told = 0;
    auto obs = std::make_shared<const std::function<void(const std::string&)>>(
        [&](const std::string&) { ++told; });
    API::addAPICallHandler(apiInternalKey(), obs);
    host.onCall = [this](const std::string& c) {
        if (c == "QUORREL_SHOW_EMBED_UI_AD") host.calls.back().payload["completeHandler"].call();
    };
    int completed = 0;
    Value handler{Value::Callback{[&](const Value::List&) {
        ++completed;
        return Value{};
    }}};
    connectHost();
    AdAPI::showEmbedUIAd({}, handler);
    AdAPI::showEmbedUIAd({}, handler);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(completed, 1);
    API::removeAPICallHandler(apiInternalKey(), obs);
}

TEST_F(AdAPITest, NoMoreAdsSetsTheFlagBeforeTheCommandIsQueued) {
    bool flagWhenTold = false;
    auto obs =
        std::make_shared<const std::function<void(const std::string&)>>([&](const std::string& c) {
            if (c == "QUORREL_NO_MORE_ADS") flagWhenTold = AdAPI::noMoreAdsIsSet();
        });
    API::addAPICallHandler(apiInternalKey(), obs);
    EXPECT_FALSE(AdAPI::noMoreAdsIsSet());
    AdAPI::noMoreAds();
    EXPECT_TRUE(AdAPI::noMoreAdsIsSet());
    EXPECT_TRUE(flagWhenTold);
    EXPECT_TRUE(host.calls.empty());
    connectHost();
    EXPECT_EQ(host.commands(),
              (std::vector<std::string>{"QUORREL_API_INIT", "QUORREL_NO_MORE_ADS"}));
}

}  // namespace
