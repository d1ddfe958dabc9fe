#include "JarScreen.hpp"

#include <string>

#include "StarJar.hpp"
#include "gamekit/data/IO.hpp"
#include "gamekit/property/core/PropertyManager.hpp"
#include "gamekit/property/utils/ButtonProperty.hpp"
#include "hostkit/api/UtilsAPI.hpp"
#include "runtime/InteractiveObject.hpp"
#include "runtime/MouseEvent.hpp"
#include "runtime/SymbolRegistry.hpp"

namespace starjar {
namespace {

constexpr std::string_view kJar = "jar_btn";

}  // namespace

JarScreen::JarScreen() { addFrameScript(1, &JarScreen::setUp); }

std::vector<fp::runtime::RequiredMember> JarScreen::requiredMembers(
    const fp::runtime::Value::Record&) {
    return {{std::string(kJar), 1}};
}

void JarScreen::setUp() {
    auto jar = getChildByNameAs<fp::runtime::InteractiveObject>(kJar);
    if (!jar) return;
    jar->addEventListener(fp::runtime::MouseEvent::CLICK, this, &JarScreen::onJar);
    fp::PropertyManager::addProperty(jar, std::make_shared<fp::ButtonProperty>());
    // A stored value that is not a count (another version, a damaged store) starts empty.
    const auto kept = fp::IO::readData(StarJar::STARS_KEY);
    stars_ = kept.isNumber() ? static_cast<int>(kept.asNumber()) : 0;
    if (stars_ < 0) stars_ = 0;
    for (int n = 1; n <= stars_ && n <= kStarsShown; ++n) addStar(n);
}

void JarScreen::onJar() {
    ++stars_;
    fp::IO::writeData(StarJar::STARS_KEY, fp::runtime::Value{static_cast<double>(stars_)});
    if (stars_ <= kStarsShown) addStar(stars_);
    fp::UtilsAPI::showInfo("Star number " + std::to_string(stars_) + "!");
    fp::UtilsAPI::track("star_caught", fp::runtime::Value{}.set("stars", static_cast<double>(stars_)));
}

// Stars sit in rows of four inside the jar, the first at the bottom.
void JarScreen::addStar(int number) {
    auto star = fp::runtime::SymbolRegistry::instance().instantiate("Star");
    if (!star) return;
    const int index = number - 1;
    star->setName("star" + std::to_string(number));
    star->setPosition(437 + (index % 4) * 50, 525 - (index / 4) * 55);
    star->setScaleX(0.5);
    star->setScaleY(0.5);
    // The jar under it takes the taps.
    if (auto drawn = std::dynamic_pointer_cast<fp::runtime::InteractiveObject>(star))
        drawn->setMouseEnabled(false);
    addChild(star);
}

}  // namespace starjar
