#include "runtime/TweenManager.hpp"

#include <gtest/gtest.h>

#include "runtime/Shape.hpp"
#include "runtime/Ticker.hpp"
#include "support/RuntimeFixture.hpp"

using namespace fp::runtime;
using fp::runtime::testing::RuntimeFixture;

namespace {

class TweenTest : public RuntimeFixture {
protected:
    static std::shared_ptr<Shape> square(double side) {
        auto s = std::make_shared<Shape>();
        s->graphics().beginFill(0);
        s->graphics().drawRect(0, 0, side, side);
        return s;
    }
    // Advances the virtual clock to `ms` and ticks.
    static void at(double ms) {
        Clock::instance().advance(ms - Clock::instance().nowMs());
        Ticker::instance().tick();
    }
    TweenManager& tweens = TweenManager::instance();
};

struct Owner {
    int done = 0;
    void finish() { ++done; }
};

}  // namespace

TEST_F(TweenTest, MovesFromCurrentValuesToTargetsAlongTheEasing) {
    auto s = square(100);
    s->setAlpha(0);
    int completions = 0;
    tweens.to(s, 0.2, {.width = 80, .alpha = 1}, Easing::Linear, [&] { ++completions; });
    at(100);
    EXPECT_NEAR(s->width(), 90, 1e-9);
    EXPECT_NEAR(s->alpha(), 0.5, 1e-9);
    at(200);
    EXPECT_DOUBLE_EQ(s->width(), 80);
    EXPECT_EQ(completions, 1);
    at(300);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);

    auto q = square(10);
    tweens.to(q, 1, {.scaleX = 2}, Easing::QuadInOut);
    at(550);  // a quarter in: quadratic in-out is at 2 * 0.25^2
    EXPECT_NEAR(q->scaleX(), 1 + 2 * 0.25 * 0.25, 1e-6);
}

TEST_F(TweenTest, NewerTweenTakesThePropertyOverAndTheOlderEndsSilently) {
    auto s = square(100);
    int shrinkDone = 0, growDone = 0;
    tweens.to(s, 0.2, {.width = 80, .height = 80}, kDefaultEasing, [&] { ++shrinkDone; });
    at(100);  // released within 0.2 s
    tweens.to(s, 0.3, {.width = 100, .height = 100}, kDefaultEasing, [&] { ++growDone; });
    at(250);
    at(500);
    EXPECT_DOUBLE_EQ(s->width(), 100) << "the button ends at its recorded size";
    EXPECT_EQ(shrinkDone, 0);
    EXPECT_EQ(growDone, 1);

    auto both = square(10);
    auto sizeTween = tweens.to(both, 1, {.width = 20, .alpha = 0.5});
    tweens.to(both, 1, {.width = 30});
    EXPECT_TRUE(sizeTween->active()) << "alpha is still its own";
    EXPECT_FALSE(sizeTween->moves(TweenProperty::Width));
}

// A press (size) on a pulsing (scale) object: the press shrinks it on top of the pulse, the
// pulse goes on while it is held, and the release brings it back onto the pulse exactly.
TEST_F(TweenTest, ASizeTweenComposesWithARunningScaleTweenAndBothGoOn) {
    auto s = square(100);
    auto pulse = [&](double to) { tweens.to(s, 1, {.scaleX = to, .scaleY = to}, Easing::Linear); };
    pulse(1.1);  // 1.0 -> 1.1 over 0..1000 ms
    at(500);
    const double rest = s->width();  // 105, recorded at the press
    EXPECT_NEAR(rest, 105, 1e-9);
    tweens.to(s, 0.2, {.width = rest * 0.8, .height = rest * 0.8}, Easing::Linear);
    at(700);
    EXPECT_NEAR(s->width(), 107 * 0.8, 1e-6) << "pressed, on the pulse at 1.07";
    at(1000);
    EXPECT_NEAR(s->width(), 110 * 0.8, 1e-6) << "the pulse went on under the press";
    EXPECT_NEAR(s->height(), 110 * 0.8, 1e-6);
    // The next phase of the pulse takes its target from what it sees, as a pulse does.
    tweens.to(s, 1, {.scaleX = s->scaleX() / 1.1, .scaleY = s->scaleY() / 1.1}, Easing::Linear);
    at(1500);
    EXPECT_NEAR(s->width(), 105 * 0.8, 1e-6) << "still held, the pulse shrinks back";
    tweens.to(s, 0.3, {.width = rest, .height = rest}, Easing::Linear);
    at(1800);
    EXPECT_NEAR(s->width(), 102, 1e-6) << "released: back on the pulse";
    at(2000);
    EXPECT_NEAR(s->width(), 100, 1e-6) << "the pulse ends where it began: nothing drifted";

    auto plain = square(100);
    tweens.to(plain, 0.2, {.width = 80});
    at(2200);
    EXPECT_DOUBLE_EQ(plain->width(), 80) << "without a pulse a size tween sets the size";
}

TEST_F(TweenTest, KillTweensOfStopsAllWithoutCompletion) {
    auto s = square(10);
    int done = 0;
    tweens.to(s, 1, {.scaleX = 2}, kDefaultEasing, [&] { ++done; });
    tweens.to(s, 1, {.alpha = 0}, kDefaultEasing, [&] { ++done; });
    at(500);
    double halfway = s->scaleX();
    tweens.killTweensOf(s.get());
    EXPECT_FALSE(tweens.isTweening(s.get()));
    at(2000);
    EXPECT_EQ(s->scaleX(), halfway);
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, RunningTweenKeepsTargetAndCompletionOwnerAliveUntilItEnds) {
    auto s = square(10);
    auto owner = std::make_shared<Owner>();
    std::weak_ptr<Shape> watchTarget = s;
    std::weak_ptr<Owner> watchOwner = owner;
    tweens.to(s, 0.3, {.alpha = 0}, kDefaultEasing, owner, &Owner::finish);
    s.reset();
    owner.reset();
    at(100);
    ASSERT_FALSE(watchTarget.expired());
    ASSERT_FALSE(watchOwner.expired());
    auto peek = watchOwner.lock();
    peek.reset();
    at(300);
    EXPECT_TRUE(watchTarget.expired());
    EXPECT_TRUE(watchOwner.expired());

    auto again = square(10);
    std::weak_ptr<Shape> watchAgain = again;
    auto handle = tweens.to(again, 5, {.alpha = 0});
    again.reset();
    handle->stop();
    EXPECT_TRUE(watchAgain.expired()) << "a stopped tween lets go at once";
}

TEST_F(TweenTest, CompletionMayChainTheNextTweenOnTheSameObject) {
    auto s = square(10);
    int cycles = 0;
    std::function<void()> zoomIn, zoomOut;
    zoomIn = [&] {
        tweens.to(s, 1.2, {.scaleX = s->scaleX() * 1.1, .scaleY = s->scaleY() * 1.1},
                  Easing::QuadInOut, [&] { zoomOut(); });
    };
    zoomOut = [&] {
        ++cycles;
        tweens.to(s, 1.5, {.scaleX = s->scaleX() / 1.1, .scaleY = s->scaleY() / 1.1},
                  Easing::QuadInOut, [&] { zoomIn(); });
    };
    zoomIn();
    for (int ms = 100; ms <= 5400; ms += 100) at(ms);
    EXPECT_EQ(cycles, 2);
    EXPECT_NEAR(s->scaleX(), 1, 1e-9);
    tweens.killTweensOf(s.get());
}

TEST(Easing, NamesResolveAndUnknownGivesDefault) {
    EXPECT_EQ(easingByName("quadInOut"), Easing::QuadInOut);
    EXPECT_EQ(easingByName("QuadraticInOut"), Easing::QuadInOut);
    EXPECT_EQ(easingByName("easeInOutQuad"), Easing::QuadInOut);
    EXPECT_EQ(easingByName("linear"), Easing::Linear);
    EXPECT_EQ(easingByName("wobble"), kDefaultEasing);
    EXPECT_NEAR(ease(Easing::Linear, 0.3), 0.3, 1e-6);  // tweeny works in float
    EXPECT_DOUBLE_EQ(ease(Easing::BounceOut, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(ease(Easing::QuadOut, -5), 0.0);
}
