#pragma once
// Common ground for the kit's behaviour tests: a stage on the virtual clock, the device record
// measured for a plain desktop, and a clean registry afterwards.

#include <gtest/gtest.h>

#include <memory>

#include "gamekit/property/core/PropertyManager.hpp"
#include "hostkit/layout/GameInfo.hpp"
#include "runtime/Clock.hpp"
#include "runtime/Shape.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/Stage.hpp"
#include "runtime/Ticker.hpp"

namespace fp::test {

class KitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        runtime::Clock::instance().useVirtual(0);
        GameInfo::resetForTests();
        GameInfo::init(stage, 1024, 768, false);
        // A unit stretch whatever device is installed; tests that need another set it.
        GameInfo::screenWidth = 1024;
        GameInfo::screenHeight = 768;
        GameInfo::stageScaleX = GameInfo::stageScaleY = 1;
    }
    void TearDown() override {
        for (const auto& b : attached) PropertyManager::removeProperty(b);
        PropertyManager::gc();
        GameInfo::resetForTests();
    }

    // A 100 x 100 sprite on the stage at (x, y).
    std::shared_ptr<runtime::Sprite> box(double x = 0, double y = 0, double w = 100,
                                         double h = 100) {
        auto s = std::make_shared<runtime::Sprite>();
        s->graphics().beginFill(0x336699);
        s->graphics().drawRect(0, 0, w, h);
        s->graphics().endFill();
        s->setPosition(x, y);
        stage->addChild(s);
        return s;
    }

    // Attaches through the registry and remembers the behaviour for clean-up.
    template <class B>
    std::shared_ptr<B> attach(const std::shared_ptr<runtime::InteractiveObject>& ui,
                              std::shared_ptr<B> behaviour, std::string_view key = {},
                              bool weak = false) {
        attached.push_back(behaviour);
        PropertyManager::addProperty(ui, behaviour, key, weak);
        return behaviour;
    }

    // Moves the virtual clock on by `ms`, one frame at a time.
    void wait(double ms) {
        auto& ticker = runtime::Ticker::instance();
        const int frames = static_cast<int>(ms / ticker.frameIntervalMs() + 0.5);
        ticker.steps(frames);
    }

    void press(double x, double y) { stage->pointerAtStage(runtime::PointerAction::Down, x, y); }
    void release(double x, double y) { stage->pointerAtStage(runtime::PointerAction::Up, x, y); }

    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>();
    std::vector<std::shared_ptr<PropertyBase>> attached;
};

}  // namespace fp::test
