#include "app/Main.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/Config.hpp"
#include "app/DoubleTapGuard.hpp"
#include "app/GameClasses.hpp"
#include "app/Reminders.hpp"
#include "gamekit/baidupush/BaiDuPushExtenContent.hpp"
#include "gamekit/property/core/PropertyManager.hpp"
#include "hostkit/layout/GameInfo.hpp"
#include "platform/api/AppSettings.hpp"
#include "platform/api/GameEntry.hpp"
#include "platform/api/ScreenTracker.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Event.hpp"
#include "app/EscapeKey.hpp"
#include "runtime/Stage.hpp"
#include "runtime/SymbolRegistry.hpp"
#include "stage/FaceEntry.hpp"

namespace fp {

Main::Main(Token) : table_(screenTable()) {}

Main::~Main() = default;

std::unique_ptr<Main>& Main::slot() {
    static std::unique_ptr<Main> instance;
    return instance;
}

Main& Main::getInstance() {
    auto& instance = slot();
    if (!instance) instance = std::make_unique<Main>(Token{});
    return *instance;
}

void Main::registerEntry() {
    GameClasses::registerAll();  // before the platform loads the artwork, which checks it
    platform::GameEntry::add(
        "Main", [](const platform::EntryArguments& a) { Main::start(a.stage, a.debug); });
}

void Main::start(std::shared_ptr<runtime::Stage> stage, bool debug) {
    if (!stage) return;
    Main& main = getInstance();
    if (main.stage_) return;
    main.stage_ = stage;
    main.doubleTapGuard_ = std::make_unique<DoubleTapGuard>(stage);
    GameInfo::init(stage, static_cast<int>(stage->designWidth()),
                   static_cast<int>(stage->designHeight()), debug);
    EscapeKey::listen(*stage);
    main.loadScreen(Config::SPLASH_SCREEN);
    startServices();
}

void Main::startServices() {
    Reminders::start();
    // The push service starts only with a key; the key is never logged or shown.
    const auto key = platform::AppSettings::current().text(PUSH_KEY_SETTING).value_or("");
    if (!key.empty()) BaiDuPushExtenContent::getInstance()->startWork(key);
}

void Main::loadScreen(std::string_view name) {
    if (!stage_) return;
    auto entry = table_.find(name);
    ScreenFactory factory;
    if (entry != table_.end()) {
        factory = entry->second;
    } else if (FaceEntry::forScreen(name)) {
        // A face added as data: its level screen is built from its symbol.
        factory = [symbol = std::string(name)] {
            return runtime::SymbolRegistry::instance().instantiate(symbol);
        };
    } else {
        return;
    }
    const unsigned long serial = ++switches_;
    auto attachedBefore = PropertyManager::keys();
    auto next = factory();
    // A newer loadScreen ran while this screen was being built: that one stands.
    if (!next || serial != switches_) return;
    auto previous = std::exchange(current_, next);
    std::sort(attachedBefore.begin(), attachedBefore.end());
    if (previous) {
        previous->removeFromParent();
        releaseBehavioursLeftBehind(attachedBefore);
    }
    attachedBeforeShown_ = std::move(attachedBefore);
    stage_->addChild(next);
    releaseBehavioursOnLeaving(next);
    if (doubleTapGuard_) doubleTapGuard_->screenChanged();
    // The screen name is the screen's class name.
    platform::ScreenTracker::current().screenShown(std::string(name));
}

// Behaviours hold their ui, and the registry holds them for the run: a screen that has gone
// would otherwise keep its buttons, their tweens and their host observers forever. Whatever
// takes the screen off the stage (the next screen, or the platform at the end) releases them.
void Main::releaseBehavioursOnLeaving(const std::shared_ptr<runtime::DisplayObject>& screen) {
    std::weak_ptr<runtime::DisplayObject> weak = screen;
    screen->addEventListener(runtime::Event::REMOVED_FROM_STAGE, [weak](runtime::Event& event) {
        auto left = weak.lock();
        if (left && event.target() == left.get()) releaseBehaviours(*left);
    });
}

// A part of the screen may leave it before the screen goes (a button its timeline shows on
// one frame only): the walk at the screen's leaving misses it, and its behaviours would keep
// it for the run. A behaviour may also have let go of its ui (a badge once tapped) and wait
// for the registry's sweep, which a child moving on faster than its period never lets run.
// So what was attached while the screen was shown, to a ui no longer on the stage or to none,
// goes with the screen too. `attachedNow` (sorted) is what the registry held just before the
// next screen was built.
void Main::releaseBehavioursLeftBehind(const std::vector<std::string>& attachedNow) {
    std::vector<std::string> attachedMeanwhile;
    std::set_difference(attachedNow.begin(), attachedNow.end(), attachedBeforeShown_.begin(),
                        attachedBeforeShown_.end(), std::back_inserter(attachedMeanwhile));
    for (const auto& key : attachedMeanwhile) {
        auto behaviour = PropertyManager::getProperty(key);
        auto ui = behaviour ? behaviour->ui() : nullptr;
        if (behaviour && (!ui || !ui->stage())) PropertyManager::removeProperty(key);
    }
}

void Main::releaseBehaviours(runtime::DisplayObject& screen) {
    if (auto* interactive = screen.asInteractive()) {
        if (auto ui = interactive->sharedAs<runtime::InteractiveObject>())
            PropertyManager::removeProperty(ui);
    }
    if (auto* container = screen.asContainer()) {
        const auto children = container->children();
        for (const auto& child : children) releaseBehaviours(*child);
    }
}

void Main::resetForTests(std::shared_ptr<runtime::Stage> stage, ScreenTable table) {
    auto& instance = slot();
    if (instance && instance->current_) instance->current_->removeFromParent();
    instance = std::make_unique<Main>(Token{});
    instance->stage_ = std::move(stage);
    if (instance->stage_)
        instance->doubleTapGuard_ = std::make_unique<DoubleTapGuard>(instance->stage_);
    instance->table_ = std::move(table);
}

}  // namespace fp
