#include "gamekit/modules/ad/PromoButton.hpp"

#include "gamekit/modules/ad/PictureLoader.hpp"
#include "gamekit/modules/ad/PromoBehaviours.hpp"
#include "gamekit/utils/CallLater.hpp"
#include "hostkit/layout/GameInfo.hpp"
#include "hostkit/layout/LayoutUtils.hpp"
#include "runtime/Bitmap.hpp"
#include "runtime/Event.hpp"
#include "runtime/SymbolRegistry.hpp"

namespace fp {

PromoButton::PromoButton() {
    setVisible(false);
    addEventListener(runtime::Event::ADDED_TO_STAGE, this, &PromoButton::onAddedToStage);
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
    const double side = BUTTON_PIXELS * GameInfo::dpiScaleFactor * GameInfo::screenScaleFactor;
    picture->setWidth(LayoutUtils::screenWidthToStageWidth(side));
    picture->setHeight(LayoutUtils::screenHeightToStageHeight(side));
    setContent(picture);
}

void PromoButton::useRemoteAssets(const std::string& address) {
    if (address.empty()) return;
    std::weak_ptr<PromoButton> weak = sharedAs<PromoButton>();
    // Never decoded larger than the screen; shown at the size the logo declares.
    const auto side = [](double pixels) {
        return pixels >= 1 && pixels < runtime::BitmapData::kMaxSide ? static_cast<int>(pixels)
                                                                     : runtime::BitmapData::kMaxSide;
    };
    const PictureFit fit{.maxWidth = side(GameInfo::screenWidth),
                         .maxHeight = side(GameInfo::screenHeight)};
    PictureLoader::load(address, fit, [weak](const LoadedPicture& loaded) {
        if (auto self = weak.lock()) self->onLogo(loaded);
    });
}

void PromoButton::onLogo(const LoadedPicture& loaded) {
    if (!loaded.pixels || loaded.pixels->empty()) return;
    auto logo = std::make_shared<runtime::Bitmap>(loaded.pixels);
    const double factor = GameInfo::dpiScaleFactor * GameInfo::screenScaleFactor;
    logo->setWidth(LayoutUtils::screenWidthToStageWidth(loaded.declared.width /
                                                        LOGO_SCALE_DOWN * factor));
    logo->setHeight(LayoutUtils::screenHeightToStageHeight(loaded.declared.height /
                                                           LOGO_SCALE_DOWN * factor));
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
