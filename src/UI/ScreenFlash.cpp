#include "UI/ScreenFlash.hpp"

#include "runtime/Stage.hpp"
#include "runtime/TweenManager.hpp"

namespace fp {

std::weak_ptr<runtime::Sprite> ScreenFlash::current_;

std::shared_ptr<runtime::Sprite> ScreenFlash::play(runtime::Stage& stage) {
    clear();
    auto flash = std::make_shared<runtime::Sprite>();
    flash->setName("flash_mc");
    flash->setMouseEnabled(false);
    flash->setMouseChildren(false);
    runtime::Graphics& g = flash->graphics();
    g.beginFill(0xFFFFFF);
    g.drawRect(0, 0, stage.designWidth(), stage.designHeight());
    g.endFill();
    flash->setAlpha(kStartAlpha);
    stage.addChild(flash);
    current_ = flash;
    std::weak_ptr<runtime::Sprite> gone = flash;
    runtime::TweenManager::instance().to(flash, kFadeSeconds, {.alpha = 0},
                                         runtime::Easing::QuadOut, [gone] {
                                             if (auto f = gone.lock()) f->removeFromParent();
                                         });
    return flash;
}

void ScreenFlash::clear() {
    if (auto f = current_.lock()) {
        runtime::TweenManager::instance().killTweensOf(f.get());
        f->removeFromParent();
    }
    current_.reset();
}

}  // namespace fp
