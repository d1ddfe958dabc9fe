#include "runtime/Timeline.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/MovieClip.hpp"
#include "runtime/Stage.hpp"
#include "runtime/SymbolRegistry.hpp"
#include "support/RuntimeFixture.hpp"

using namespace fp::runtime;
using fp::runtime::testing::RuntimeFixture;

namespace {

using Log = std::vector<std::string>;

Placement span(std::string name, std::string symbol, int first, int last) {
    Placement p;
    p.name = std::move(name);
    p.symbol = std::move(symbol);
    p.firstFrame = first;
    p.lastFrame = last;
    return p;
}

// A placed child that logs its own first frame, with the names its parent holds by then.
class Probe : public MovieClip {
public:
    static inline Log* log = nullptr;
    Probe() {
        addFrameScript(1, [this] {
            log->push_back("probe " + name() + " frame1" + (parent() ? " in parent" : ""));
        });
    }
};

class TimelineTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Probe::log = &log;
        auto probe = std::make_shared<Timeline>();
        probe->className = "Probe";
        probe->totalFrames = 1;
        SymbolRegistry::instance().defineTimeline("ProbeSymbol", probe);
        SymbolRegistry::instance().registerClass<Probe>("Probe");
        auto stage = std::make_shared<Timeline>();
        stage->totalFrames = 10;
        stage->placements = {span("bar", "ProbeSymbol", 3, 7), span("hit1", "ProbeSymbol", 3, 3),
                             span("hit1", "ProbeSymbol", 4, 4), span("p1", "ProbeSymbol", 1, 1)};
        SymbolRegistry::instance().defineTimeline("Painting", stage);
    }

    std::shared_ptr<MovieClip> painting() {
        auto clip = std::dynamic_pointer_cast<MovieClip>(
            SymbolRegistry::instance().instantiate("Painting"));
        return clip;
    }

    Log log;
};

}  // namespace

TEST_F(TimelineTest, ChildrenOfAFrameExistAndHaveStartedBeforeTheFrameScript) {
    auto tl = SymbolRegistry::instance().timeline("Painting");
    auto clip = std::make_shared<MovieClip>(tl);
    clip->addFrameScript(1, [&] {
        auto p1 = clip->getChildByNameAs<MovieClip>("p1");
        log.push_back(std::string("frame1 sees p1: ") + (p1 && p1->started() ? "started" : "no"));
        clip->stop();
    });
    clip->start();
    EXPECT_EQ(log, (Log{"probe p1 frame1 in parent", "frame1 sees p1: started"}));
}

TEST_F(TimelineTest, SpanKeepsOneObjectAndReEntryBuildsANewOne) {
    auto clip = painting();
    ASSERT_TRUE(clip);
    clip->stop();
    EXPECT_TRUE(clip->getChildByName("p1"));
    clip->gotoAndStop(3);
    EXPECT_FALSE(clip->getChildByName("p1")) << "leaving a span removes its object";
    auto bar = clip->getChildByName("bar");
    auto hit3 = clip->getChildByName("hit1");
    ASSERT_TRUE(bar && hit3);
    clip->gotoAndStop(4);
    EXPECT_EQ(clip->getChildByName("bar"), bar) << "one bar serves frames 3 to 7";
    auto hit4 = clip->getChildByName("hit1");
    EXPECT_NE(hit4, hit3) << "each brush frame gets its own hit1";
    clip->gotoAndStop(7);
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->getChildByName("bar"), bar) << "moving within the span keeps it";
    clip->gotoAndStop(10);
    clip->gotoAndStop(5);
    EXPECT_NE(clip->getChildByName("bar"), bar) << "entering the span again builds anew";
}

TEST_F(TimelineTest, LeavingASpanSendsRemovalNoticesAndKeepsPlacementOrder) {
    auto stage = std::make_shared<Stage>();
    auto clip = stage->addChild(painting());
    clip->stop();
    clip->gotoAndStop(3);
    auto hit = clip->getChildByName("hit1");
    int removed = 0;
    hit->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { ++removed; });
    clip->gotoAndStop(4);
    EXPECT_EQ(removed, 1);
    EXPECT_LT(clip->getChildIndex(clip->getChildByName("bar").get()),
              clip->getChildIndex(clip->getChildByName("hit1").get()))
        << "placements stay bottom to top in list order";
}

TEST_F(TimelineTest, UnknownSymbolsAreSkipped) {
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 2;
    tl->placements = {span("ghost", "NoSuchSymbol", 1, 2)};
    auto clip = MovieClip::create<MovieClip>(tl);
    EXPECT_EQ(clip->numChildren(), 0);
    EXPECT_EQ(SymbolRegistry::instance().instantiate("NoSuchSymbol"), nullptr);
}

TEST_F(TimelineTest, PlacementTransformAndCodeBuiltChildren) {
    auto tl = std::make_shared<Timeline>();
    Placement p;
    p.name = "dot";
    p.build = [] { return std::make_shared<Sprite>(); };
    p.x = 12;
    p.y = 34;
    p.rotation = 90;
    p.visible = false;
    tl->placements.push_back(p);
    auto clip = MovieClip::create<MovieClip>(tl);
    auto dot = clip->getChildByName("dot");
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->x(), 12);
    EXPECT_EQ(dot->y(), 34);
    EXPECT_EQ(dot->rotation(), 90);
    EXPECT_FALSE(dot->visible());
}

namespace {
// A placed class whose constructor makes a clip of its own.
class Holder : public MovieClip {
public:
    static inline Log* log = nullptr;
    Holder() {
        inner = addChild(MovieClip::create<MovieClip>());
        addFrameScript(1, [this] {
            log->push_back(std::string("holder frame1") + (parent() ? " in parent" : "") +
                           (inner->started() ? ", inner started" : ""));
        });
    }
    std::shared_ptr<MovieClip> inner;
};
}  // namespace

TEST_F(TimelineTest, PlacedClipThatMakesClipsInItsConstructorStillStartsInPlace) {
    Holder::log = &log;
    SymbolRegistry::instance().registerClass<Holder>("Holder");
    auto tl = std::make_shared<Timeline>();
    tl->placements = {span("h", "Holder", 1, 1)};
    auto clip = MovieClip::create<MovieClip>(tl);
    EXPECT_EQ(log, (Log{"holder frame1 in parent, inner started"}));
}

TEST_F(TimelineTest, SymbolsThatContainThemselvesBuildOnlyOnce) {
    auto a = std::make_shared<Timeline>();
    auto b = std::make_shared<Timeline>();
    a->placements = {span("b", "B", 1, 1), span("self", "A", 1, 1)};
    b->placements = {span("a", "A", 1, 1)};
    SymbolRegistry::instance().defineTimeline("A", a);
    SymbolRegistry::instance().defineTimeline("B", b);
    auto top = std::dynamic_pointer_cast<MovieClip>(SymbolRegistry::instance().instantiate("A"));
    ASSERT_TRUE(top);
    auto viaB = std::dynamic_pointer_cast<MovieClip>(top->getChildByName("b"));
    ASSERT_TRUE(viaB);
    auto inner = std::dynamic_pointer_cast<MovieClip>(viaB->getChildByName("a"));
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->numChildren(), 0) << "the nested A places nothing";
    auto self = std::dynamic_pointer_cast<MovieClip>(top->getChildByName("self"));
    ASSERT_TRUE(self);
    EXPECT_EQ(self->numChildren(), 0);
}

TEST_F(TimelineTest, ChildrenStayInPlacementOrderWhateverOrderTheyArriveIn) {
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 2;
    tl->placements = {span("a", "ProbeSymbol", 1, 2), span("b", "ProbeSymbol", 2, 2),
                      span("c", "ProbeSymbol", 1, 2)};
    auto clip = std::make_shared<MovieClip>(tl);
    clip->stop();
    clip->start();
    auto extra = std::make_shared<MovieClip>();
    extra->setName("script-added");
    clip->addChild(extra);
    clip->gotoAndStop(2);
    std::vector<std::string> names;
    for (int i = 0; i < clip->numChildren(); ++i) names.push_back(clip->getChildAt(i)->name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "script-added"}));

    // A frame of many placements is built bottom to top in list order.
    auto many = std::make_shared<Timeline>();
    for (int i = 0; i < 1000; ++i) many->placements.push_back(span(std::to_string(i), "ProbeSymbol", 1, 1));
    auto big = std::make_shared<MovieClip>(many);
    big->start();
    ASSERT_EQ(big->numChildren(), 1000);
    for (int i = 0; i < 1000; i += 111) EXPECT_EQ(big->getChildAt(i)->name(), std::to_string(i));
}
