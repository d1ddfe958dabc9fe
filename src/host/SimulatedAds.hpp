#pragma once
// The desktop host's stand-in for ads: which ad card is up and until when, whether the
// banner shows, and whether ads are over for the run. An embedded UI ad's complete handler
// is handed back once its card is over (or closed), for the host to call on the UI thread.

#include <optional>
#include <vector>

#include "runtime/Value.hpp"

namespace fp::host {

enum class AdKind { SceneChange, EmbeddedUI };

struct AdCard {
    AdKind kind;
    double startMs;
    double endMs;
    runtime::Value completeHandler;
};

class SimulatedAds {
public:
    static constexpr double SCENE_CHANGE_AD_MS = 1500;
    static constexpr double EMBED_UI_AD_MS = 3000;

    void showSceneChange(double nowMs);
    void showEmbedUI(double nowMs, runtime::Value completeHandler);
    void setBannerVisible(bool visible) { bannerWanted_ = visible; }
    void noMoreAds();
    // Takes the card down before its time, as its close button does.
    void close();

    // The complete handlers of ads that are over at `nowMs`; the card goes when over.
    std::vector<runtime::Value> finish(double nowMs);

    const std::optional<AdCard>& card() const { return card_; }
    bool bannerVisible() const { return bannerWanted_ && !noMoreAds_; }
    bool adsStopped() const { return noMoreAds_; }

private:
    void endCard();

    std::optional<AdCard> card_;
    std::vector<runtime::Value> finished_;
    bool bannerWanted_ = false;
    bool noMoreAds_ = false;
};

}  // namespace fp::host
