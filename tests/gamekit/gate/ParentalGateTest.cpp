// The grown-ups' gate: what it asks, which taps carry the action out, that it goes away
// cleanly and stays out of saved pictures.
#include "gamekit/gate/ParentalGate.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "gamekit/GlobalEventDispacher.hpp"
#include "gamekit/support/KitFixture.hpp"
#include "platform/api/AppSettings.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Event.hpp"
#include "runtime/TweenManager.hpp"

namespace fp {
namespace {

std::shared_ptr<const platform::AppSettings> gateSetting(std::optional<bool> on) {
    std::map<std::string, bool, std::less<>> flags;
    if (on) flags["parentalGate"] = *on;
    return std::make_shared<const platform::AppSettings>(
        std::map<std::string, std::string, std::less<>>{},
        std::map<std::string, double, std::less<>>{}, flags);
}

// The first object named `name` in `root`'s tree.
std::shared_ptr<runtime::DisplayObject> named(runtime::DisplayObject& root,
                                              const std::string& name) {
    auto* container = root.asContainer();
    if (!container) return nullptr;
    for (const auto& child : container->children()) {
        if (child->name() == name) return child;
        if (auto found = named(*child, name)) return found;
    }
    return nullptr;
}

class ParentalGateTest : public test::KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        previous = platform::AppSettings::install(gateSetting(true));
    }
    void TearDown() override {
        PropertyManager::removeProperty(ParentalGate::POPUP_KEY);
        wait(1000);  // a gate left open closes and leaves the stage
        runtime::TweenManager::instance().clear();
        platform::AppSettings::install(previous);
        KitFixture::TearDown();
    }

    std::shared_ptr<runtime::DisplayObject> find(const std::string& name) {
        return named(*stage, name);
    }
    // Asks for the gate in front of an action that counts its runs, and lets it open.
    void ask() {
        ParentalGate::guard([this] { ++runs; });
        wait(700);
    }
    // Taps the centre of `name` through the stage.
    void tap(const std::string& name) {
        auto target = find(name);
        ASSERT_TRUE(target) << name;
        auto b = target->getBounds(stage.get());
        press(b.x + b.width / 2, b.y + b.height / 2);
        release(b.x + b.width / 2, b.y + b.height / 2);
    }
    int asked() const { return ParentalGate::waiting() ? ParentalGate::waiting()->number() : 0; }
    std::string digit(int n) const { return "gateDigit" + std::to_string(n); }

    std::shared_ptr<const platform::AppSettings> previous;
    int runs = 0;
};

TEST_F(ParentalGateTest, TheSettingDecidesWhetherTheGateAsksFirst) {
    struct Case {
        const char* what;
        std::optional<bool> setting;
        bool asks;
    };
    const Case cases[] = {
        {"on", true, true}, {"missing", std::nullopt, true}, {"off", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::AppSettings::install(gateSetting(c.setting));
        runs = 0;
        ask();
        EXPECT_EQ(ParentalGate::enabled(), c.asks);
        EXPECT_EQ(runs, c.asks ? 0 : 1);
        EXPECT_EQ(find("parentalGate") != nullptr, c.asks);
        if (c.asks) tap(digit(asked()));
        wait(500);
    }
}

TEST_F(ParentalGateTest, ItAsksInWordsForOneNumberOverNineDigits) {
    ask();
    const int n = asked();
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 9);
    auto question = find("gateQuestion");
    ASSERT_TRUE(question);
    EXPECT_EQ(question->drawnText(), ParentalGate::question(n));
    auto panel = find("parentalGate");
    ASSERT_TRUE(panel);
    for (int d = 1; d <= 9; ++d) {
        auto button = find(digit(d));
        ASSERT_TRUE(button) << d;
        EXPECT_EQ(button->parent(), panel.get());
        EXPECT_EQ(button->drawnText(), std::nullopt) << "the digit is drawn by its label";
        auto b = button->getBounds(stage.get());
        EXPECT_GE(std::min(b.width, b.height), 88) << "big enough for a finger";
    }
}

TEST_F(ParentalGateTest, TheQuestionNamesEachNumberInWords) {
    const char* words[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(ParentalGate::question(n), std::string("Grown-ups: tap ") + words[n - 1]);
    EXPECT_EQ(ParentalGate::question(0), "");
    EXPECT_EQ(ParentalGate::question(10), "");
}

TEST_F(ParentalGateTest, OnlyTheRightDigitCarriesTheActionOut) {
    ask();
    tap(digit(asked() % 9 + 1));
    EXPECT_EQ(runs, 0) << "a wrong digit does nothing";
    EXPECT_FALSE(ParentalGate::waiting()) << "and closes the gate";
    wait(500);
    EXPECT_FALSE(find("parentalGate"));

    ask();
    tap(digit(asked()));
    EXPECT_EQ(runs, 1);
    wait(500);
    EXPECT_FALSE(find("parentalGate"));
    EXPECT_EQ(runs, 1);
}

TEST_F(ParentalGateTest, DigitsTappedWhileTheGateGrowsInCountForNothing) {
    ParentalGate::guard([this] { ++runs; });
    wait(300);
    const int n = asked();
    for (int d = 1; d <= 9; ++d) tap(digit(d));  // a quick second tap lands on some digit
    EXPECT_EQ(runs, 0);
    ASSERT_EQ(asked(), n) << "the gate still waits for its answer";
    wait(400);
    tap(digit(n));
    EXPECT_EQ(runs, 1);
}

TEST_F(ParentalGateTest, ATapBesideTheGateClosesItAndDigitsTappedWhileItShrinksCountNoMore) {
    ask();
    const int n = asked();
    press(10, 10);  // the dim layer
    release(10, 10);
    EXPECT_FALSE(ParentalGate::waiting());
    wait(100);
    if (find(digit(n))) tap(digit(n));
    wait(500);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(find("parentalGate"));
}

TEST_F(ParentalGateTest, OneGateAtATime) {
    ask();
    const int n = asked();
    ParentalGate::guard([this] { runs += 10; });
    wait(100);
    EXPECT_EQ(ParentalGate::waiting()->number(), n);
    tap(digit(n));
    EXPECT_EQ(runs, 1) << "the second request was dropped";
}

TEST_F(ParentalGateTest, TheNumberAndTheOrderChangeFromGateToGate) {
    std::set<int> numbers;
    std::set<std::vector<double>> orders;
    for (int i = 0; i < 12; ++i) {
        ask();
        numbers.insert(asked());
        std::vector<double> places;
        for (int d = 1; d <= 9; ++d)
            places.push_back(find(digit(d))->x() * 10 + find(digit(d))->y());
        orders.insert(places);
        tap(digit(asked()));
        wait(500);
    }
    EXPECT_GT(numbers.size(), 1u);
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(ParentalGateTest, TheGateAndItsDimLayerStayOutOfSavedPictures) {
    const int before = stage->numChildren();
    ask();
    std::vector<std::shared_ptr<runtime::DisplayObject>> added;
    for (int i = before; i < stage->numChildren(); ++i) added.push_back(stage->getChildAt(i));
    ASSERT_EQ(added.size(), 2u) << "a dim layer and the gate";
    GlobalEventDispacher::instance().dispatchEvent(runtime::Event("startStageSnapshot"));
    EXPECT_FALSE(find("parentalGate")->visible());
    EXPECT_FALSE(added[0]->visible()) << "the dim layer";
    GlobalEventDispacher::instance().dispatchEvent(runtime::Event("endStageSnapshot"));
    EXPECT_TRUE(find("parentalGate")->visible());
    EXPECT_TRUE(added[0]->visible());
}

TEST_F(ParentalGateTest, AClosedGateLeavesNothingBehind) {
    const size_t behaviours = PropertyManager::size();
    const int children = stage->numChildren();
    std::weak_ptr<ParentalGate> gate;
    ask();
    gate = ParentalGate::waiting();
    tap(digit(asked()));
    wait(500);
    PropertyManager::gc();
    EXPECT_EQ(stage->numChildren(), children);
    EXPECT_EQ(PropertyManager::size(), behaviours);
    EXPECT_TRUE(gate.expired());
}

}  // namespace
}  // namespace fp
