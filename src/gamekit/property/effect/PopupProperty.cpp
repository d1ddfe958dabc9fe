#include "gamekit/property/effect/PopupProperty.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "hostkit/layout/GameInfo.hpp"
#include "hostkit/layout/LayoutUtils.hpp"
#include "runtime/MouseEvent.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/Stage.hpp"
#include "runtime/TweenManager.hpp"

namespace fp {

namespace {
// The popups open now, oldest first.
std::vector<std::weak_ptr<PopupProperty>>& openPopups() {
    static std::vector<std::weak_ptr<PopupProperty>> open;
    return open;
}
}  // namespace

PopupProperty::PopupProperty(bool removeWhenClickOutside, std::shared_ptr<SoundAssets::Sound> sound,
                             double scaleNum)
    : removeWhenClickOutside_(removeWhenClickOutside),
      sound_(std::move(sound)),
      scaleNum_(scaleNum) {}

void PopupProperty::init() {
    const auto stage = GameInfo::stage;
    if (!_ui || !stage) return;
    auto self = std::static_pointer_cast<PopupProperty>(shared_from_this());
    const double designW = GameInfo::stageOriginalWidth;
    const double designH = GameInfo::stageOriginalHeight;

    addmask();

    panel_ = _ui;
    wrapper_ = std::make_shared<runtime::Sprite>();
    wrapper_->addChild(panel_);
    const runtime::Rect bounds = panel_->getBounds(wrapper_.get());
    panel_->setX(panel_->x() - (bounds.width / 2 + bounds.x));
    panel_->setY(panel_->y() - (bounds.height / 2 + bounds.y));
    panel_->addOwningEventListener(runtime::Event::CLOSE, self, &PopupProperty::panelCloseHandler);
    _ui = wrapper_;

    if (wrapper_->width() / designW > wrapper_->height() / designH) {
        LayoutUtils::adjustWidthTo(*wrapper_, scaleNum_ * designW);
    } else {
        LayoutUtils::adjustHeightTo(*wrapper_, scaleNum_ * designH);
    }
    // The aspect correction stretches the other side; on a screen much wider (or taller)
    // than the canvas that side would pass the stage's edges, so shrink the whole wrapper,
    // keeping its corrected shape, until it fits within scaleNum of both sides.
    const double over = std::max(wrapper_->width() / (scaleNum_ * designW),
                                 wrapper_->height() / (scaleNum_ * designH));
    if (over > 1) {
        wrapper_->setScaleX(wrapper_->scaleX() / over);
        wrapper_->setScaleY(wrapper_->scaleY() / over);
    }
    stage->addChild(wrapper_);
    wrapper_->setPosition(designW / 2, designH / 2);
    wrapper_->addEventListener(runtime::Event::REMOVED_FROM_STAGE, self,
                               &PopupProperty::wrapperLeftHandler);

    const double openW = std::trunc(wrapper_->width());
    const double openH = std::trunc(wrapper_->height());
    wrapper_->setAlpha(0);
    wrapper_->setWidth(0);
    wrapper_->setHeight(0);
    runtime::TweenManager::instance().to(wrapper_, kOpenSeconds,
                                         {.width = openW, .height = openH, .alpha = 1});
    if (sound_) sound_->play();
    openPopups().push_back(self);
}

bool PopupProperty::closeTopmost() {
    auto& open = openPopups();
    std::erase_if(open, [](const auto& p) { return p.expired(); });
    if (open.empty()) return false;
    auto top = open.back().lock();
    if (top->mask_ && top->mask_->hasEventListener(runtime::MouseEvent::CLICK)) {
        const runtime::Point middle{GameInfo::stageOriginalWidth / 2.0,
                                    GameInfo::stageOriginalHeight / 2.0};
        top->mask_->dispatchEvent(
            runtime::MouseEvent(runtime::MouseEvent::CLICK, middle.x, middle.y));
    } else if (top->panel_) {
        top->panel_->dispatchEvent(runtime::Event(runtime::Event::CLOSE));
    }
    return true;
}

void PopupProperty::addmask() {
    mask_ = std::make_shared<runtime::Sprite>();
    mask_->graphics().beginFill(0x000000, kDimAlpha);
    mask_->graphics().drawRect(0, 0, 100, 100);
    mask_->graphics().endFill();
    GameInfo::stage->addChild(mask_);
    mask_->setWidth(GameInfo::stageOriginalWidth);
    mask_->setHeight(GameInfo::stageOriginalHeight);
    if (removeWhenClickOutside_) {
        auto self = std::static_pointer_cast<PopupProperty>(shared_from_this());
        mask_->addOwningEventListener(runtime::MouseEvent::CLICK, self,
                                      &PopupProperty::maskClickHandler);
    }
}

void PopupProperty::maskClickHandler() {
    dispose();
}

void PopupProperty::panelCloseHandler() {
    dispose();
}

// The listeners that hold this behaviour go: on closing, and when the whole stage is
// cleared at the end with the popup still open (they would otherwise keep it, its panel and
// its dim layer alive in a loop).
void PopupProperty::stopListening() {
    auto self = std::static_pointer_cast<PopupProperty>(shared_from_this());
    if (panel_) {
        panel_->removeEventListener(runtime::Event::CLOSE, self, &PopupProperty::panelCloseHandler);
    }
    if (mask_) {
        mask_->removeEventListener(runtime::MouseEvent::CLICK, self,
                                   &PopupProperty::maskClickHandler);
    }
}

void PopupProperty::wrapperLeftHandler(runtime::Event& event) {
    if (wrapper_ && event.target() == wrapper_.get()) stopListening();
}

void PopupProperty::dispose() {
    if (!_ui) return;
    if (!wrapper_) {
        _ui.reset();  // never opened: nothing to close
        return;
    }
    auto self = std::static_pointer_cast<PopupProperty>(shared_from_this());
    std::erase_if(openPopups(),
                  [this](const auto& p) { return p.expired() || p.lock().get() == this; });
    stopListening();
    auto& tweens = runtime::TweenManager::instance();
    tweens.killTweensOf(_ui.get());
    tweens.to(
        _ui, kCloseSeconds,
        {.width = _ui->width() * kClosedScale, .height = _ui->height() * kClosedScale, .alpha = 0},
        runtime::kDefaultEasing, self, &PopupProperty::removeTween);
    if (mask_) {
        tweens.killTweensOf(mask_.get());
        tweens.to(mask_, kCloseSeconds, {.alpha = 0});
    }
}

void PopupProperty::removeTween() {
    if (!wrapper_) return;
    wrapper_->removeFromParent();
    wrapper_.reset();
    _ui.reset();
    if (mask_) {
        mask_->removeFromParent();
        mask_.reset();
    }
}

}  // namespace fp
