#include "host/SimulatedAds.hpp"

#include <utility>

namespace fp::host {

using runtime::Value;

const char* SimulatedAds::nameOf(AdKind kind) {
    switch (kind) {
        case AdKind::SceneChange:
            return "scene-change";
        case AdKind::EmbeddedUI:
            return "embedded-ui";
        case AdKind::Video:
            return "video";
    }
    return "";
}

void SimulatedAds::showSceneChange(double nowMs) {
    if (noMoreAds_ || card_) return;
    open(AdCard{AdKind::SceneChange, nowMs, nowMs + SCENE_CHANGE_AD_MS, Value{}});
}

void SimulatedAds::showEmbedUI(double nowMs, Value completeHandler) {
    if (noMoreAds_) {
        // No ad to show: the request is over at once.
        if (completeHandler.isCallback()) finished_.push_back(std::move(completeHandler));
        return;
    }
    endCard();
    open(AdCard{AdKind::EmbeddedUI, nowMs, nowMs + EMBED_UI_AD_MS, std::move(completeHandler)});
}

// A video the player asked for is shown even after "no more ads".
void SimulatedAds::showVideo(double nowMs, Value completeHandler) {
    endCard();
    open(AdCard{AdKind::Video, nowMs, nowMs + VIDEO_AD_MS, std::move(completeHandler)});
}

void SimulatedAds::noMoreAds() {
    noMoreAds_ = true;
    if (card_ && card_->closable()) endCard();
}

void SimulatedAds::close() {
    if (card_ && card_->closable()) endCard();
}

void SimulatedAds::open(AdCard card) {
    changes_.push_back({card.kind, true});
    card_ = std::move(card);
}

void SimulatedAds::endCard() {
    if (!card_) return;
    if (card_->completeHandler.isCallback()) finished_.push_back(card_->completeHandler);
    changes_.push_back({card_->kind, false});
    card_.reset();
}

std::vector<Value> SimulatedAds::finish(double nowMs) {
    if (card_ && card_->endMs <= nowMs) endCard();
    return std::exchange(finished_, {});
}

std::vector<AdChange> SimulatedAds::takeChanges() {
    return std::exchange(changes_, {});
}

}  // namespace fp::host
