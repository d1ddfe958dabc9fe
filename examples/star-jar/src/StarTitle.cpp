#include "StarTitle.hpp"

#include "StarJar.hpp"
#include "gamekit/property/core/PropertyManager.hpp"
#include "gamekit/property/effect/BreatheProperty.hpp"
#include "gamekit/property/utils/ButtonProperty.hpp"
#include "runtime/MouseEvent.hpp"

namespace starjar {
namespace {

constexpr std::string_view kPlay = "play_btn";

}  // namespace

StarTitle::StarTitle() { addFrameScript(1, &StarTitle::setUp); }

std::vector<fp::runtime::RequiredMember> StarTitle::requiredMembers(
    const fp::runtime::Value::Record&) {
    return {{std::string(kPlay), 1}};
}

void StarTitle::setUp() {
    auto play = getChildByNameAs<fp::runtime::InteractiveObject>(kPlay);
    if (!play) return;
    play->addEventListener(fp::runtime::MouseEvent::CLICK, this, &StarTitle::onPlay);
    fp::PropertyManager::addProperty(play, std::make_shared<fp::ButtonProperty>());
    fp::PropertyManager::addProperty(play, std::make_shared<fp::BreatheProperty>());
}

void StarTitle::onPlay() { StarJar::show(StarJar::JAR); }

}  // namespace starjar
