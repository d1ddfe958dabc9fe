#include "platform/WindowLoop.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <string>
#include <thread>

#include "platform/api/GameLog.hpp"
#include "platform/automation/EventLog.hpp"
#include "platform/automation/RecordingServices.hpp"
#include "runtime/MouseEvent.hpp"
#include "render/ArtworkLoader.hpp"
#include "runtime/Clock.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Scheduler.hpp"
#include "runtime/Ticker.hpp"

using namespace fp::platform;

namespace {

// A window half the size of the screen it shows: pointer input must be scaled back.
class WindowLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        options_.automation = true;  // the virtual clock; nothing outside happens
        options_.noHost = true;
        GameLog::install(std::make_shared<automation::RecordingGameLog>(events_));
        SessionSetup setup;
        setup.options = &options_;
        setup.library = fp::render::ArtworkLoader::load(FP_FIXTURES_DIR "/assets-basic");
        setup.screen = screen_;
        session_ = std::make_unique<GameSession>(setup);
        window_ = std::make_unique<SdlWindow>("test", 1024, 768);
        painter_ = std::make_unique<FramePainter>(*session_, true);
        loop_ = std::make_unique<WindowLoop>(*session_, *window_, *painter_, screen_);
        session_->start();
        session_->tick();
    }
    void TearDown() override {
        loop_.reset();
        painter_.reset();
        window_.reset();
        session_.reset();
        GameLog::install(nullptr);
    }

    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    std::vector<std::string> clicks() {
        std::vector<std::string> out;
        for (const auto& e : events_->take()) out.push_back(e["text"]);
        return out;
    }

    Options options_;
    PixelSize screen_{2048, 1536};
    double now_ = 0;
    std::shared_ptr<automation::EventLog> events_ =
        std::make_shared<automation::EventLog>([this] { return now_; });
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<FramePainter> painter_;
    std::unique_ptr<WindowLoop> loop_;
};

}  // namespace

TEST_F(WindowLoopTest, MouseClicksLandWhereTheWindowShowsTheButton) {
    loop_->present();
    // The round button sits at stage (512, 384): the middle of the window.
    mouse(SDL_MOUSEBUTTONDOWN, 512, 384);
    mouse(SDL_MOUSEBUTTONUP, 512, 384);
    EXPECT_TRUE(loop_->pumpEvents());
    EXPECT_EQ(clicks(), std::vector<std::string>{"click FixtureScreen/round_btn"});
    // A right button does not press.
    SDL_Event right{};
    right.type = SDL_MOUSEBUTTONDOWN;
    right.button.button = SDL_BUTTON_RIGHT;
    right.button.x = 512;
    right.button.y = 384;
    push(right);
    right.type = SDL_MOUSEBUTTONUP;
    push(right);
    loop_->pumpEvents();
    EXPECT_TRUE(clicks().empty());
}

TEST_F(WindowLoopTest, OneFingerPlaysAndOthersAreIgnored) {
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f);  // a second finger lands elsewhere
    finger(SDL_FINGERUP, 2, 0.1f, 0.1f);
    finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    loop_->pumpEvents();
    EXPECT_EQ(clicks(), std::vector<std::string>{"click FixtureScreen/round_btn"});
}

TEST_F(WindowLoopTest, QuitClosesTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(loop_->pumpEvents());
}

TEST_F(WindowLoopTest, TheFocusFromRaisingForANotificationKeepsItsDataForTheGame) {
    auto focus = [&] {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        e.window.windowID = window_->id();
        push(e);
        loop_->pumpEvents();
    };
    auto launchData = [&] { return session_->host().handle("QUORREL_BASE_GET_LN_DATA", {}); };
    focus();  // the launch
    const auto extra = fp::runtime::Value{}.set("__id__", "facepaint_tiger");
    session_->openedThroughNotification(extra);
    focus();  // what the raise brings
    EXPECT_EQ(launchData(), extra);
    focus();  // a later return to the game, not through the notification
    EXPECT_TRUE(launchData().isNone());
}

TEST_F(WindowLoopTest, F11SwitchesFullScreenOnAndOffAndClicksStillLand) {
    SDL_Window* window = SDL_GetWindowFromID(window_->id());
    ASSERT_NE(window, nullptr);
    auto fullscreen = [&] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; };
    auto pressF11 = [&](bool repeat) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_F11;
        key.key.repeat = repeat;
        push(key);
        loop_->pumpEvents();
    };
    pressF11(false);
    EXPECT_TRUE(fullscreen());
    pressF11(true);  // a key held down switches once
    EXPECT_TRUE(fullscreen());
    loop_->present();
    // Whatever size the window has now, its middle shows the stage's middle.
    mouse(SDL_MOUSEBUTTONDOWN, window_->width() / 2, window_->height() / 2);
    mouse(SDL_MOUSEBUTTONUP, window_->width() / 2, window_->height() / 2);
    loop_->pumpEvents();
    EXPECT_EQ(clicks(), std::vector<std::string>{"click FixtureScreen/round_btn"});
    pressF11(false);
    EXPECT_FALSE(fullscreen());
}

TEST_F(WindowLoopTest, MovesBetweenPresentsArriveOnceAtTheLatestPositionBeforeAPress) {
    std::vector<std::pair<std::string, double>> seen;  // event type, stage x
    using fp::runtime::MouseEvent;
    for (auto type : {MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_DOWN}) {
        session_->stage().addEventListener(type, [&seen](fp::runtime::Event& e) {
            auto& m = static_cast<MouseEvent&>(e);
            seen.emplace_back(m.type(), m.stageX);
        });
    }
    auto move = [&](int x) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = 100;
        push(e);
    };
    for (int x : {10, 20, 30}) move(x);
    loop_->pumpEvents();
    EXPECT_TRUE(seen.empty()) << "moves wait for the next present";
    loop_->present();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_DOUBLE_EQ(seen[0].second, 30) << "the latest move";

    seen.clear();
    move(40);
    move(50);
    mouse(SDL_MOUSEBUTTONDOWN, 50, 100);
    loop_->pumpEvents();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, MouseEvent::MOUSE_MOVE);
    EXPECT_DOUBLE_EQ(seen[0].second, 50);
    EXPECT_EQ(seen[1].first, MouseEvent::MOUSE_DOWN);
}

// Whoever draws at the window's own pixels hears of each new size before its frame.
TEST_F(WindowLoopTest, TheResizeHandlerHearsEachNewWindowSizeOnce) {
    std::vector<PixelSize> heard;
    loop_->setResizeHandler([&](PixelSize size) { heard.push_back(size); });
    loop_->present();
    SDL_SetWindowSize(SDL_GetWindowFromID(window_->id()), 800, 600);
    loop_->pumpEvents();
    loop_->present();
    loop_->present();
    EXPECT_EQ(heard, (std::vector<PixelSize>{{1024, 768}, {800, 600}}));
}

namespace {

// The loop as a player runs it, on the real clock, until it is asked to close.
class RunningWindowLoopTest : public WindowLoopTest {
protected:
    using Steady = std::chrono::steady_clock;

    void SetUp() override {
        WindowLoopTest::SetUp();
        fp::runtime::Clock::instance().useReal();
    }
    void TearDown() override {
        fp::runtime::Clock::instance().useVirtual(0);
        WindowLoopTest::TearDown();
    }

    static void pushQuit() {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    static double msSince(Steady::time_point t) {
        return std::chrono::duration<double, std::milli>(Steady::now() - t).count();
    }
    // Runs the loop; another thread closes it after `ms` if nothing did before.
    void runAtMost(double ms) {
        std::mutex m;
        std::condition_variable ended;
        bool done = false;
        std::thread closer([&] {
            std::unique_lock lock(m);
            if (!ended.wait_for(lock, std::chrono::duration<double, std::milli>(ms),
                                [&] { return done; }))
                pushQuit();
        });
        loop_->run();
        {
            std::lock_guard lock(m);
            done = true;
        }
        ended.notify_one();
        closer.join();
    }
    // Stops the fixture's blinking clips and takes its screen (a button with states among
    // it) off the stage: what is left is a stage with nothing that could move.
    static void stopClips(fp::runtime::DisplayObject& o) {
        if (auto* clip = dynamic_cast<fp::runtime::MovieClip*>(&o)) clip->stop();
        if (auto* c = o.asContainer())
            for (const auto& child : c->children()) stopClips(*child);
    }
    void clearStage() {
        stopClips(session_->stage());
        session_->stage().removeChildren();
    }
    // What asks for ticks, for a failure's message.
    static std::string whatMoves() {
        auto& ticker = fp::runtime::Ticker::instance();
        const double now = fp::runtime::Clock::instance().nowMs();
        return "clips " + std::to_string(ticker.clips().anyMoving()) + ", frame listeners " +
               std::to_string(ticker.frames().anyListening()) + ", tweens " +
               std::to_string(ticker.tweens().activeCount()) + ", next timer in " +
               std::to_string(ticker.scheduler().nextDueMs() - now) + " ms";
    }
    bool still() {
        clearStage();
        const double now = fp::runtime::Clock::instance().nowMs();
        return session_->nextTickDueMs(now) == std::numeric_limits<double>::infinity();
    }
};

}  // namespace

// A screen where nothing moves: no tick and no wake until something comes (a loop that
// ticks at the frame rate would wake about 18 times in this time).
TEST_F(RunningWindowLoopTest, AStillScreenDoesNotWake) {
    loop_->present();
    ASSERT_TRUE(still()) << "the fixture's screen has nothing that moves";
    const auto ticks = session_->ticks();
    runAtMost(600);
    EXPECT_EQ(session_->ticks(), ticks) << whatMoves();
    EXPECT_LE(loop_->wakes(), 4u);
}

TEST_F(RunningWindowLoopTest, ATimerWakesItOnItsBeat) {
    loop_->present();
    ASSERT_TRUE(still());
    const auto start = Steady::now();
    double firedAfter = -1;
    fp::runtime::Scheduler::instance().after(200, [&] {
        firedAfter = msSince(start);
        pushQuit();
    });
    runAtMost(3000);
    const double beat = fp::runtime::Ticker::instance().frameIntervalMs();
    EXPECT_GE(firedAfter, 200);
    EXPECT_LT(firedAfter, 200 + beat + 50) << "at the first beat at or after its time";
    EXPECT_LE(loop_->wakes(), 5u) << "no wake before it";
}

TEST_F(RunningWindowLoopTest, InputWakesItAtOnce) {
    loop_->present();
    ASSERT_TRUE(still());
    std::atomic<double> sentAt{-1};
    double heardAt = -1;
    const auto start = Steady::now();
    session_->stage().addEventListener(fp::runtime::MouseEvent::MOUSE_DOWN,
                                       [&](fp::runtime::Event&) {
                                           heardAt = msSince(start);
                                           pushQuit();
                                       });
    std::thread player([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sentAt = msSince(start);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 512;
        e.button.y = 384;
        SDL_PushEvent(&e);
    });
    runAtMost(3000);
    player.join();
    ASSERT_GE(heardAt, 0) << "the press never reached the game";
    EXPECT_LT(heardAt - sentAt, 100) << "the loop slept on with nothing else to wake it";
}

// The upkeep (the sound device's) hears the child's input, and a still loop wakes for it
// when it asked to be called.
TEST_F(RunningWindowLoopTest, TheUpkeepHearsInputAndWakesTheLoopAtItsTime) {
    loop_->present();
    ASSERT_TRUE(still());
    const double start = fp::runtime::Clock::instance().nowMs();
    const double at = start + 200;
    int inputs = 0;
    double calledAfter = -1;
    loop_->setUpkeep([&](double now, bool input) {
        if (input) ++inputs;
        if (input || now < at) return at;
        calledAfter = now - start;
        pushQuit();
        return std::numeric_limits<double>::infinity();
    });
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 10;
    move.motion.y = 10;
    push(move);
    runAtMost(3000);
    EXPECT_EQ(inputs, 1);
    EXPECT_GE(calledAfter, 200) << "never called at its time: the loop slept on";
    EXPECT_LE(loop_->wakes(), 5u);
}
