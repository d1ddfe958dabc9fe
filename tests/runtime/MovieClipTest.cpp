#include "runtime/MovieClip.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Stage.hpp"
#include "runtime/SymbolRegistry.hpp"
#include "support/RuntimeFixture.hpp"

using namespace fp::runtime;
using fp::runtime::testing::RuntimeFixture;

namespace {

using Log = std::vector<std::string>;

// A clip whose every frame script logs "<tag><frame>".
std::shared_ptr<MovieClip> loggingClip(Log& log, const std::string& tag, int frames) {
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = frames;
    auto clip = std::make_shared<MovieClip>(tl);
    for (int f = 1; f <= frames; ++f) {
        clip->addFrameScript(f, [&log, tag, f] { log.push_back(tag + std::to_string(f)); });
    }
    return clip;
}

class MovieClipTest : public RuntimeFixture {};

// A game class that sets its scripts up in its constructor, as the art-bound classes do.
class Steps : public MovieClip {
public:
    explicit Steps(Log& log) : log_(log) {
        setTotalFrames(10);
        addFrameScript(1, &Steps::frame1);
        addFrameScript(2, &Steps::frame2);
        addFrameScript(3, &Steps::frame3);
    }
    void frame1() {
        log_.push_back("f1");
        stop();
    }
    void frame2() {
        log_.push_back("f2");
        gotoAndStop(3);  // runs frame 3's script right here
        log_.push_back("f2 after goto, on " + std::to_string(currentFrame()));
    }
    void frame3() { log_.push_back("f3"); }

private:
    Log& log_;
};

}  // namespace

TEST_F(MovieClipTest, FirstFrameScriptRunsRightAfterCreate) {
    Log log;
    auto clip = MovieClip::create<Steps>(nullptr, log);
    EXPECT_EQ(log, (Log{"f1"}));
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());
    Ticker::instance().step();
    EXPECT_EQ(log, (Log{"f1"})) << "exactly once per arrival";
}

TEST_F(MovieClipTest, GotoInsideAFrameScriptRunsTheTargetScriptInThatCall) {
    Log log;
    auto clip = MovieClip::create<Steps>(nullptr, log);
    clip->gotoAndStop(2);
    EXPECT_EQ(log, (Log{"f1", "f2", "f3", "f2 after goto, on 3"}));
    EXPECT_EQ(clip->currentFrame(), 3);
    clip->gotoAndStop(3);
    EXPECT_EQ(log.size(), 4u) << "a goto to the current frame is no arrival";
}

TEST_F(MovieClipTest, PlayingClipAdvancesOneFramePerTickAndLoops) {
    Log log;
    auto clip = loggingClip(log, "c", 3);
    clip->start();
    Ticker::instance().steps(4);
    EXPECT_EQ(log, (Log{"c1", "c2", "c3", "c1", "c2"}));
    EXPECT_TRUE(clip->isPlaying());
}

TEST_F(MovieClipTest, PlayFromAFrameScriptOfOneStopMovesExactlyOneFramePerPlay) {
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 150;
    auto reveal = MovieClip::create<MovieClip>(tl);
    for (int f = 1; f <= 150; ++f) reveal->addFrameScript(f, [r = reveal.get()] { r->stop(); });
    reveal->gotoAndStop(1);
    reveal->play();
    Ticker::instance().step();
    Ticker::instance().step();
    EXPECT_EQ(reveal->currentFrame(), 2);
    reveal->gotoAndPlay(149);  // arrives on 149 (which stops), so nothing more plays
    Ticker::instance().step();
    EXPECT_EQ(reveal->currentFrame(), 149);
}

TEST_F(MovieClipTest, PlayStartedDuringTheClipPhaseWaitsForTheNextTick) {
    Log log;
    auto leader = loggingClip(log, "L", 2);
    auto follower = loggingClip(log, "F", 3);
    leader->start();
    follower->start();
    follower->stop();
    leader->addFrameScript(2, [&] {
        log.push_back("L2");
        follower->play();
    });
    log.clear();
    Ticker::instance().step();
    EXPECT_EQ(log, (Log{"L2"})) << "the follower was stopped when this tick's clip phase began";
    Ticker::instance().step();
    EXPECT_EQ(log, (Log{"L2", "L1", "F2"}));
}

TEST_F(MovieClipTest, FramesOutOfRangeAreClamped) {
    Log log;
    auto clip = loggingClip(log, "c", 3);
    clip->start();
    clip->gotoAndStop(99);
    clip->gotoAndStop(-4);
    EXPECT_EQ(log, (Log{"c1", "c3", "c1"}));
}

TEST_F(MovieClipTest, ClipDroppedByItsOwnFrameScriptIsSafe) {
    auto holder = std::make_shared<MovieClip>();
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 2;
    auto clip = MovieClip::create<MovieClip>(tl);
    holder->addChild(clip);
    std::weak_ptr<MovieClip> watch = clip;
    clip->addFrameScript(2, [h = holder.get(), c = clip.get()] {
        h->removeChild(c);
        c->stop();  // still alive: the arrival holds it
    });
    clip.reset();
    Ticker::instance().step();
    EXPECT_TRUE(watch.expired());
}
