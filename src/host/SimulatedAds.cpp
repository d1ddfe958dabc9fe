#include "host/SimulatedAds.hpp"

#include <utility>

namespace fp::host {

using runtime::Value;

void SimulatedAds::showSceneChange(double nowMs) {
    if (noMoreAds_ || card_) return;
    card_ = AdCard{AdKind::SceneChange, nowMs, nowMs + SCENE_CHANGE_AD_MS, Value{}};
}

void SimulatedAds::showEmbedUI(double nowMs, Value completeHandler) {
    if (noMoreAds_) {
        // No ad to show: the request is over at once.
        if (completeHandler.isCallback()) finished_.push_back(std::move(completeHandler));
        return;
    }
    endCard();
    card_ = AdCard{AdKind::EmbeddedUI, nowMs, nowMs + EMBED_UI_AD_MS, std::move(completeHandler)};
}

void SimulatedAds::noMoreAds() {
    noMoreAds_ = true;
    endCard();
}

void SimulatedAds::close() {
    endCard();
}

void SimulatedAds::endCard() {
    if (!card_) return;
    if (card_->completeHandler.isCallback()) finished_.push_back(card_->completeHandler);
    card_.reset();
}

std::vector<Value> SimulatedAds::finish(double nowMs) {
    if (card_ && card_->endMs <= nowMs) endCard();
    return std::exchange(finished_, {});
}

}  // namespace fp::host
