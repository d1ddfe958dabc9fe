#pragma once
// The game's own artwork in the symbol registry, the game classes bound to it, a measured
// desktop, a fresh bridge with a fake host, and Main on a stage of its own, so screens can
// be built and tapped as in the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/GameClasses.hpp"
#include "app/Main.hpp"
#include "gamekit/property/core/PropertyManager.hpp"
#include "gamekit/support/RecordingSounds.hpp"
#include "hostkit/api/BridgeFixture.hpp"
#include "hostkit/layout/GameInfo.hpp"
#include "platform/api/ScreenTracker.hpp"
#include "render/ArtworkLoader.hpp"
#include "runtime/Clock.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Scheduler.hpp"
#include "runtime/Stage.hpp"
#include "runtime/Ticker.hpp"
#include "runtime/TweenManager.hpp"

namespace fp::test {

class ListTracker final : public platform::ScreenTracker {
public:
    void screenShown(const std::string& name) override { shown.push_back(name); }
    std::vector<std::string> shown;
};

class ShellFixture : public BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        runtime::Clock::instance().useVirtual(0);
        static const auto library = render::ArtworkLoader::load(FP_ASSETS_DIR);
        render::ArtworkLoader::install(library);
        GameClasses::registerAll();
        sounds = &RecordingSounds::fresh();
        GameInfo::resetForTests();
        GameInfo::init(stage, 1024, 768, false);
        Main::resetForTests(stage);
        platform::ScreenTracker::install(tracker);
    }
    void TearDown() override {
        Main::resetForTests();
        platform::ScreenTracker::install(nullptr);
        runtime::TweenManager::instance().clear();
        runtime::Scheduler::instance().clear();
        GameInfo::resetForTests();
        BridgeFixture::TearDown();
    }

    void show(std::string_view screen) { Main::getInstance().loadScreen(screen); }
    std::shared_ptr<runtime::MovieClip> screen() const {
        return std::dynamic_pointer_cast<runtime::MovieClip>(Main::getInstance().currentScreen());
    }
    // The name of the screen shown last.
    std::string screenName() const { return tracker->shown.empty() ? "" : tracker->shown.back(); }
    // The member `path` ("Panle_mc3/getfree_mc") of the current screen.
    std::shared_ptr<runtime::DisplayObject> member(const std::string& path) const {
        std::shared_ptr<runtime::DisplayObject> at = Main::getInstance().currentScreen();
        size_t from = 0;
        while (at && from <= path.size()) {
            size_t slash = std::min(path.find('/', from), path.size());
            auto* container = at->asContainer();
            at = container ? container->getChildByName(path.substr(from, slash - from)) : nullptr;
            from = slash + 1;
        }
        return at;
    }
    // The centre of a member, in stage units.
    runtime::Point centreOf(const std::string& path) const {
        auto b = member(path)->getBounds(stage.get());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }

    void press(runtime::Point p) { stage->pointerAtStage(runtime::PointerAction::Down, p.x, p.y); }
    void release(runtime::Point p) { stage->pointerAtStage(runtime::PointerAction::Up, p.x, p.y); }
    void click(runtime::Point p) {
        press(p);
        release(p);
    }
    void tap(const std::string& path) { click(centreOf(path)); }
    void wait(double ms) {
        auto& ticker = runtime::Ticker::instance();
        ticker.steps(static_cast<int>(ms / ticker.frameIntervalMs() + 0.5));
    }

    size_t commandCount(const std::string& command) const {
        const auto all = host.commands();
        return static_cast<size_t>(std::count(all.begin(), all.end(), command));
    }

    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>();
    RecordingSounds* sounds = nullptr;
    std::shared_ptr<ListTracker> tracker = std::make_shared<ListTracker>();
};

}  // namespace fp::test
