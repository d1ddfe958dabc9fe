#include "runtime/DisplayObjectContainer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Sprite.hpp"
#include "runtime/Stage.hpp"

using namespace fp::runtime;

namespace {

std::shared_ptr<Sprite> named(const std::string& n) {
    auto s = std::make_shared<Sprite>();
    s->setName(n);
    return s;
}

std::string order(const DisplayObjectContainer& c) {
    std::string out;
    for (const auto& child : c.children()) out += child->name();
    return out;
}

}  // namespace

TEST(DisplayObjectContainer, AddOnTopAtIndexSetIndexAndReAddMovesToTop) {
    Sprite c;
    auto a = c.addChild(named("a"));
    auto b = c.addChild(named("b"));
    c.addChildAt(named("c"), 0);
    EXPECT_EQ(order(c), "cab");
    c.addChildAt(named("d"), 99);  // clamped to the top
    EXPECT_EQ(order(c), "cabd");
    c.setChildIndex(b.get(), 0);
    EXPECT_EQ(order(c), "bcad");
    c.addChild(b);
    EXPECT_EQ(order(c), "cadb");
    EXPECT_EQ(c.getChildByName("a"), a);
    EXPECT_EQ(c.getChildByName("zz"), nullptr);
    EXPECT_EQ(c.getChildAt(7), nullptr);
    EXPECT_EQ(c.getChildIndex(a.get()), 1);
}

TEST(DisplayObjectContainer, ReparentingMovesTheChildAndRemovalReturnsIt) {
    auto one = std::make_shared<Sprite>();
    auto two = std::make_shared<Sprite>();
    auto kid = one->addChild(named("kid"));
    two->addChild(kid);
    EXPECT_EQ(one->numChildren(), 0);
    EXPECT_EQ(kid->parent(), two.get());
    EXPECT_EQ(two->removeChild(kid), kid);
    EXPECT_EQ(kid->parent(), nullptr);
    EXPECT_EQ(two->removeChild(kid), nullptr) << "not a child any more";
    EXPECT_THROW(kid->addChild(kid), std::invalid_argument);
    auto inner = kid->addChild(std::make_shared<Sprite>());
    EXPECT_THROW(inner->addChild(kid), std::invalid_argument);
}

TEST(DisplayObjectContainer, StageNoticesReachTheWholeSubtreeParentsFirst) {
    auto stage = std::make_shared<Stage>();
    auto screen = named("screen");
    auto panel = screen->addChild(named("panel"));
    auto button = panel->addChild(named("button"));
    std::vector<std::string> log;
    for (const auto& o : {screen, panel, button}) {
        std::string n = o->name();
        o->addEventListener(Event::ADDED_TO_STAGE, [&log, n](Event&) { log.push_back("+" + n); });
        o->addEventListener(Event::REMOVED_FROM_STAGE, [&log, n, o = o.get()](Event&) {
            log.push_back("-" + n + (o->stage() ? "@stage" : ""));
        });
    }
    stage->addChild(screen);
    EXPECT_EQ(log, (std::vector<std::string>{"+screen", "+panel", "+button"}));
    log.clear();
    stage->removeChild(screen);
    EXPECT_EQ(log, (std::vector<std::string>{"-screen@stage", "-panel@stage", "-button@stage"}))
        << "removal notices come while the subtree is still on the stage";
    log.clear();
    panel->removeFromParent();  // off the stage already: no stage notices
    EXPECT_TRUE(log.empty());
}

TEST(DisplayObjectContainer, RemovalNoticeHandlerMayChangeTheTree) {
    auto stage = std::make_shared<Stage>();
    auto a = stage->addChild(named("a"));
    auto b = stage->addChild(named("b"));
    a->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) {
        stage->removeChild(b);  // a sibling
        stage->removeChild(a);  // itself again: ignored, the outer removal finishes
    });
    stage->removeChild(a);
    EXPECT_EQ(stage->numChildren(), 0);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(DisplayObjectContainer, BoundsUniteChildrenHiddenOnesIncluded) {
    Sprite c;
    auto a = c.addChild(std::make_shared<Sprite>());
    a->graphics().drawRect(0, 0, 10, 10);
    auto b = c.addChild(std::make_shared<Sprite>());
    b->graphics().drawRect(0, 0, 10, 10);
    b->setPosition(30, 5);
    b->setVisible(false);
    Rect r = c.getBounds(&c);
    EXPECT_EQ(r, (Rect{0, 0, 40, 15}));
}
