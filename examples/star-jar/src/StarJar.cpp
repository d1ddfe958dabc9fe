#include "StarJar.hpp"

#include <string>

#include "JarScreen.hpp"
#include "StarTitle.hpp"
#include "gamekit/manager/RandomLNManager.hpp"
#include "gamekit/property/core/PropertyManager.hpp"
#include "hostkit/layout/GameInfo.hpp"
#include "platform/api/GameEntry.hpp"
#include "platform/api/ScreenTracker.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Stage.hpp"
#include "runtime/SymbolRegistry.hpp"

namespace starjar {
namespace {

struct Shown {
    std::shared_ptr<fp::runtime::Stage> stage;
    std::shared_ptr<fp::runtime::DisplayObject> screen;
};

Shown& shown() {
    static Shown state;
    return state;
}

}  // namespace

void StarJar::registerEntry() {
    auto& registry = fp::runtime::SymbolRegistry::instance();
    registry.registerClass<StarTitle>(std::string(TITLE));
    registry.registerClass<JarScreen>(std::string(JAR));
    registry.requireMembers(std::string(TITLE), &StarTitle::requiredMembers);
    registry.requireMembers(std::string(JAR), &JarScreen::requiredMembers);
    fp::platform::GameEntry::add("Main", [](const fp::platform::EntryArguments& a) {
        start(a.stage, a.debug);
    });
}

void StarJar::start(std::shared_ptr<fp::runtime::Stage> stage, bool debug) {
    if (!stage || shown().stage) return;
    shown().stage = stage;
    fp::GameInfo::init(stage, static_cast<int>(stage->designWidth()),
                       static_cast<int>(stage->designHeight()), debug);
    show(TITLE);
    auto& reminders = fp::RandomLNManager::instance();
    reminders.addNotification("starjar_jar", "Your jar is waiting",
                              "Come back and catch another star.");
    reminders.startWork();
}

void StarJar::show(std::string_view screen) {
    auto& state = shown();
    if (!state.stage) return;
    auto next = fp::runtime::SymbolRegistry::instance().instantiate(screen);
    if (!next) return;
    if (state.screen) {
        // The behaviours the old screen's buttons carry go with it.
        state.screen->removeFromParent();
        fp::PropertyManager::gc();
    }
    state.screen = next;
    state.stage->addChild(next);
    fp::platform::ScreenTracker::current().screenShown(std::string(screen));
}

}  // namespace starjar
