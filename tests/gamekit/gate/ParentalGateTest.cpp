// The grown-ups' gate: what it asks, which taps carry the action out, that it goes away
// cleanly and stays out of saved pictures.
#include "gamekit/gate/ParentalGate.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "gamekit/GlobalEventDispacher.hpp"
#include "gamekit/support/KitFixture.hpp"
#include "gamekit/support/RecordingSounds.hpp"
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
    // The first number asked for, or 0 with no gate waiting.
    int asked() const { return ParentalGate::waiting() ? ParentalGate::waiting()->asked()[0] : 0; }
    std::string digit(int n) const { return "gateDigit" + std::to_string(n); }
    // Taps the asked digits in order.
    void answerRight() {
        ASSERT_TRUE(ParentalGate::waiting());
        const auto all = ParentalGate::waiting()->asked();
        for (int n : all) tap(digit(n));
    }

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
        if (c.asks) answerRight();
        wait(500);
    }
}

TEST_F(ParentalGateTest, ItAsksInWordsForThreeDifferentNumbersOverNineDigits) {
    ask();
    ASSERT_TRUE(ParentalGate::waiting());
    const auto all = ParentalGate::waiting()->asked();
    EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), 3u) << "all different";
    for (int n : all) {
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 9);
    }
    auto question = find("gateQuestion");
    ASSERT_TRUE(question);
    EXPECT_EQ(question->drawnText(), ParentalGate::question(all));
    ASSERT_TRUE(find("gatePrompt"));
    EXPECT_EQ(find("gatePrompt")->drawnText(), "Grown-ups, tap in order:");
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

TEST_F(ParentalGateTest, TheQuestionNamesEachNumberInWordsOneALine) {
    EXPECT_EQ(ParentalGate::question({7, 2, 5}), "seven\ntwo\nfive");
    EXPECT_EQ(ParentalGate::question({1, 9, 4}), "one\nnine\nfour");
    EXPECT_EQ(ParentalGate::question({0, 2, 5}), "");
    EXPECT_EQ(ParentalGate::question({1, 2, 10}), "");
}

TEST_F(ParentalGateTest, OnlyTheAskedDigitsInOrderCarryTheActionOut) {
    struct Case {
        const char* what;
        std::vector<int> taps;  // indexes into the asked numbers; -1: a digit not asked
        int runs;
    };
    const Case cases[] = {
        {"in order", {0, 1, 2}, 1},
        {"a wrong first digit", {-1}, 0},
        {"out of order", {1, 0, 2}, 0},
        {"the last two swapped", {0, 2, 1}, 0},
        {"a right digit twice", {0, 0, 1, 2}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        runs = 0;
        ask();
        ASSERT_TRUE(ParentalGate::waiting());
        const auto all = ParentalGate::waiting()->asked();
        int notAsked = 1;
        while (std::find(all.begin(), all.end(), notAsked) != all.end()) ++notAsked;
        for (int i : c.taps) {
            if (!ParentalGate::waiting()) break;  // closed by a wrong tap
            tap(digit(i < 0 ? notAsked : all[static_cast<size_t>(i)]));
        }
        EXPECT_EQ(runs, c.runs);
        EXPECT_FALSE(ParentalGate::waiting()) << "every answer closes the gate";
        wait(500);
        EXPECT_FALSE(find("parentalGate"));
        EXPECT_EQ(runs, c.runs);
    }
}

TEST_F(ParentalGateTest, ARightTapDimsItsButtonAndTheGateWaitsForTheNext) {
    ask();
    const auto all = ParentalGate::waiting()->asked();
    tap(digit(all[0]));
    EXPECT_LT(find(digit(all[0]))->alpha(), 1.0);
    EXPECT_EQ(find(digit(all[1]))->alpha(), 1.0);
    EXPECT_TRUE(ParentalGate::waiting());
    EXPECT_EQ(runs, 0);
}

TEST_F(ParentalGateTest, DigitsTappedWhileTheGateGrowsInCountForNothing) {
    ParentalGate::guard([this] { ++runs; });
    wait(300);
    ASSERT_TRUE(ParentalGate::waiting());
    const auto all = ParentalGate::waiting()->asked();
    for (int d = 1; d <= 9; ++d) tap(digit(d));  // a quick second tap lands on some digit
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(ParentalGate::waiting()) << "the gate still waits for its answer";
    EXPECT_EQ(find(digit(all[0]))->alpha(), 1.0) << "nothing was taken as an answer";
    wait(400);
    answerRight();
    EXPECT_EQ(runs, 1);
}

TEST_F(ParentalGateTest, ATapBesideTheGateClosesItAndDigitsTappedWhileItShrinksCountNoMore) {
    ask();
    const int n = asked();
    auto& sounds = test::RecordingSounds::fresh();
    press(10, 10);  // the dim layer
    release(10, 10);
    EXPECT_FALSE(ParentalGate::waiting());
    EXPECT_EQ(sounds.plays, std::vector<std::string>{"DefaultClickSound_C"}) << "with a sound";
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
    EXPECT_EQ(asked(), n);
    answerRight();
    EXPECT_EQ(runs, 1) << "the second request was dropped";
}

TEST_F(ParentalGateTest, TheNumbersAndTheOrderChangeFromGateToGate) {
    std::set<ParentalGate::Asked> questions;
    std::set<std::vector<double>> orders;
    for (int i = 0; i < 12; ++i) {
        ask();
        ASSERT_TRUE(ParentalGate::waiting());
        questions.insert(ParentalGate::waiting()->asked());
        std::vector<double> places;
        for (int d = 1; d <= 9; ++d)
            places.push_back(find(digit(d))->x() * 10 + find(digit(d))->y());
        orders.insert(places);
        answerRight();
        wait(500);
    }
    EXPECT_GT(questions.size(), 1u);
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
    answerRight();
    wait(500);
    PropertyManager::gc();
    EXPECT_EQ(stage->numChildren(), children);
    EXPECT_EQ(PropertyManager::size(), behaviours);
    EXPECT_TRUE(gate.expired());
}

}  // namespace
}  // namespace fp
