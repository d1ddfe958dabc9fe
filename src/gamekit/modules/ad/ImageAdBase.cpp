#include "gamekit/modules/ad/ImageAdBase.hpp"

#include <cmath>

#include "gamekit/gate/ParentalGate.hpp"
#include "gamekit/modules/ad/GameAdData.hpp"
#include "gamekit/modules/ad/PictureLoader.hpp"
#include "gamekit/modules/ad/PromoBehaviours.hpp"
#include "gamekit/utils/CallLater.hpp"
#include "hostkit/api/UtilsAPI.hpp"
#include "hostkit/layout/GameInfo.hpp"
#include "hostkit/layout/LayoutUtils.hpp"
#include "platform/api/Browser.hpp"
#include "runtime/Bitmap.hpp"
#include "runtime/Event.hpp"
#include "runtime/MouseEvent.hpp"

namespace fp {

using runtime::Value;

ImageAdBase::ImageAdBase(int imageW, int imageH, std::string dataKey, bool showBorder)
    : imageW_(imageW), imageH_(imageH), dataKey_(std::move(dataKey)), showBorder_(showBorder) {
    if (GameInfo::debug()) {
        graphics().beginFill(PLACEHOLDER_COLOR, PLACEHOLDER_ALPHA);
        graphics().drawRect(-imageW_ / 2.0, -imageH_ / 2.0, imageW_, imageH_);
        graphics().endFill();
    }
    addEventListener(runtime::MouseEvent::CLICK, this, &ImageAdBase::onClick);
    setVisible(false);
    addEventListener(runtime::Event::ADDED_TO_STAGE, this, &ImageAdBase::onAddedToStage);
    addEventListener(runtime::Event::REMOVED_FROM_STAGE, this, &ImageAdBase::onRemovedFromStage);
}

void ImageAdBase::onRemovedFromStage(runtime::Event& event) {
    if (event.target() == this) GameAdData::instance().removeEventListenersOf(this);
}

void ImageAdBase::onAddedToStage() {
    removeEventListener(runtime::Event::ADDED_TO_STAGE, this, &ImageAdBase::onAddedToStage);
    CallLater::instance().callLater(this, &ImageAdBase::start);
}

void ImageAdBase::start() {
    setVisible(true);
    if (GameInfo::debug()) return;  // the placeholder stays
    removeChildren();
    content_.reset();
    border_.reset();
    init();
}

void ImageAdBase::init() {
    UtilsAPI::track("uad_init", Value{}, true);
    auto& catalogue = GameAdData::instance();
    if (catalogue.hasAdData()) {
        initContent();
    } else {
        catalogue.addEventListener(GameAdData::COMPLETE, this, &ImageAdBase::onCatalogueComplete);
    }
}

void ImageAdBase::onCatalogueComplete() {
    GameAdData::instance().removeEventListener(GameAdData::COMPLETE, this,
                                               &ImageAdBase::onCatalogueComplete);
    initContent();
}

void ImageAdBase::initContent() {
    auto& catalogue = GameAdData::instance();
    currentGame_ = catalogue.getAGameData();
    const auto hasPicture = [this](const Value& game) { return !game[dataKey_].asText().empty(); };
    if (currentGame_.isNone() || !hasPicture(currentGame_)) currentGame_ = catalogue.getAGameData();
    if (!currentGame_.isNone()) loadImage(currentGame_[dataKey_].asText());
}

void ImageAdBase::loadImage(const std::string& address) {
    if (address.empty()) return;
    std::weak_ptr<ImageAdBase> weak = sharedAs<ImageAdBase>();
    // Decoded at most at the size the slot shows it.
    const double dpi = GameInfo::dpiScaleFactor;
    const PictureFit fit{.maxWidth = static_cast<int>(std::ceil(imageW_ * dpi)),
                         .maxHeight = static_cast<int>(std::ceil(imageH_ * dpi))};
    PictureLoader::load(address, fit, [weak](const LoadedPicture& loaded) {
        if (auto self = weak.lock()) self->onPicture(loaded.pixels);
    });
}

void ImageAdBase::onPicture(const std::shared_ptr<runtime::BitmapData>& pixels) {
    if (!pixels || pixels->empty()) return;
    auto picture = std::make_shared<runtime::Bitmap>(pixels);
    const double dpi = GameInfo::dpiScaleFactor;
    picture->setWidth(LayoutUtils::screenWidthToStageWidth(imageW_ * dpi));
    picture->setHeight(LayoutUtils::screenHeightToStageHeight(imageH_ * dpi));
    setContent(picture);
}

void ImageAdBase::setContent(const std::shared_ptr<runtime::DisplayObject>& object) {
    if (!object) return;
    if (content_) content_->removeFromParent();
    if (border_) border_->removeFromParent();
    border_.reset();
    content_ = object;
    content_->setPosition(-content_->width() / 2, -content_->height() / 2);
    addChild(content_);
    auto bitmap = std::dynamic_pointer_cast<runtime::Bitmap>(content_);
    if (bitmap) {
        bitmap->setSmoothing(true);
        if (showBorder_) {
            const double w =
                content_->width() + LayoutUtils::screenWidthToStageWidth(BORDER_MARGIN_PIXELS);
            const double h =
                content_->height() + LayoutUtils::screenHeightToStageHeight(BORDER_MARGIN_PIXELS);
            border_ = std::make_shared<runtime::Shape>();
            border_->graphics().beginFill(BORDER_COLOR);
            border_->graphics().drawRect(-w / 2, -h / 2, w, h);
            border_->graphics().endFill();
            addChildAt(border_, 0);
        }
    }
    attachBehaviours(bitmap != nullptr);
}

void ImageAdBase::attachBehaviours(bool bitmap) {
    auto self = sharedAs<runtime::InteractiveObject>();
    if (!self) return;
    if (!hasClickSound_) {
        hasClickSound_ = true;
        PromoBehaviours::addClickSound(self);
    }
    if (bitmap && !hasBreathe_) {
        hasBreathe_ = true;
        PromoBehaviours::addBreathe(self);
    }
}

// The game tapped now is the one that opens once a grown-up has answered the gate.
void ImageAdBase::onClick() {
    const std::string url = currentGame_["url"].asText();
    if (url.empty()) return;
    ParentalGate::guard([url, w = imageW_, h = imageH_] {
        UtilsAPI::track("uad_click", Value{Value::Record{{"url", url}, {"w", w}, {"h", h}}}, true);
        platform::Browser::current().open(url, "_blank");
    });
}

}  // namespace fp
