#include "gamekit/modules/ad/PromoButton.hpp"

#include <algorithm>
#include <cmath>

#include "gamekit/modules/ad/PictureLoader.hpp"
#include "gamekit/modules/ad/PromoBehaviours.hpp"
#include "gamekit/utils/CallLater.hpp"
#include "hostkit/ConfigData.hpp"
#include "hostkit/layout/GameInfo.hpp"
#include "hostkit/layout/LayoutUtils.hpp"
#include "runtime/Bitmap.hpp"
#include "runtime/Event.hpp"
#include "runtime/SymbolRegistry.hpp"

namespace fp {

PromoButton::PromoButton() {
    setVisible(false);
    addEventListener(runtime::Event::ADDED_TO_STAGE, this, &PromoButton::onAddedToStage);
    addEventListener(runtime::Event::REMOVED_FROM_STAGE, this, &PromoButton::onRemovedFromStage);
}

void PromoButton::onRemovedFromStage(runtime::Event& event) {
    if (event.target() == this) ConfigData::instance().removeEventListenersOf(this);
}

void PromoButton::onAddedToStage() {
    removeEventListener(runtime::Event::ADDED_TO_STAGE, this, &PromoButton::onAddedToStage);
    CallLater::instance().callLater(this, &PromoButton::begin);
}

void PromoButton::begin() {
    if (GameInfo::debug()) {
        const double half = PLACEHOLDER_SIZE / 2;
        graphics().beginFill(PLACEHOLDER_COLOR, PLACEHOLDER_ALPHA);
        graphics().drawRect(-half, -half, PLACEHOLDER_SIZE, PLACEHOLDER_SIZE);
        graphics().endFill();
        setVisible(true);
        return;
    }
    start();
}

void PromoButton::showEmbedded(std::string_view name) {
    auto picture = runtime::SymbolRegistry::instance().instantiate(name);
    if (!picture) return;
    picture->setWidth(LayoutUtils::screenWidthToStageWidth(sidePixels()));
    picture->setHeight(LayoutUtils::screenHeightToStageHeight(sidePixels()));
    setContent(picture);
}

// The button's side in screen pixels: the embedded picture's, and the most a logo may take.
double PromoButton::sidePixels() {
    return BUTTON_PIXELS * GameInfo::dpiScaleFactor * GameInfo::screenScaleFactor;
}

void PromoButton::useRemoteAssets(const std::string& address) {
    if (address.empty()) return;
    std::weak_ptr<PromoButton> weak = sharedAs<PromoButton>();
    // Never decoded larger than the button shows it.
    const double side = std::clamp(std::ceil(sidePixels()), 1.0,
                                   static_cast<double>(runtime::BitmapData::kMaxSide));
    const PictureFit fit{.maxWidth = static_cast<int>(side), .maxHeight = static_cast<int>(side)};
    PictureLoader::load(address, fit, [weak](const LoadedPicture& loaded) {
        if (auto self = weak.lock()) self->onLogo(loaded);
    });
}

// Shown at the size the logo declares, a third of its pixels, but never larger than the
// button: a huge logo would cover the screen and take the taps meant for what lies under it.
void PromoButton::onLogo(const LoadedPicture& loaded) {
    if (!loaded.pixels || loaded.pixels->empty()) return;
    auto logo = std::make_shared<runtime::Bitmap>(loaded.pixels);
    const double factor = GameInfo::dpiScaleFactor * GameInfo::screenScaleFactor;
    double width = loaded.declared.width / LOGO_SCALE_DOWN * factor;
    double height = loaded.declared.height / LOGO_SCALE_DOWN * factor;
    const double over = std::max(width, height) / sidePixels();
    if (over > 1) width /= over, height /= over;
    logo->setWidth(LayoutUtils::screenWidthToStageWidth(width));
    logo->setHeight(LayoutUtils::screenHeightToStageHeight(height));
    setContent(logo);
}

void PromoButton::setContent(const std::shared_ptr<runtime::DisplayObject>& object) {
    if (!object) return;
    if (content_) content_->removeFromParent();
    content_ = object;
    content_->setPosition(-content_->width() / 2, -content_->height() / 2);
    addChildAt(content_, 0);
    auto self = sharedAs<runtime::InteractiveObject>();
    if (!self) return;
    if (!hasClickSound_) {
        hasClickSound_ = true;
        PromoBehaviours::addClickSound(self);
    }
    if (auto bitmap = std::dynamic_pointer_cast<runtime::Bitmap>(content_)) {
        bitmap->setSmoothing(true);
        if (!hasBreathe_) {
            hasBreathe_ = true;
            PromoBehaviours::addBreathe(self);
        }
    }
}

}  // namespace fp
