#pragma once
// The desktop host's stand-in for ads: which ad card is up and until when, whether the
// banner shows, and whether ads are over for the run. A card is modal: while it is up the
// game gets no pointer input. An ad's complete handler is handed back once its card is over
// (or closed), for the host to call on the UI thread; every card's opening and closing is
// noted for the host's events.

#include <optional>
#include <vector>

#include "runtime/Value.hpp"

namespace fp::host {

enum class AdKind { SceneChange, EmbeddedUI, Video };

struct AdCard {
    AdKind kind;
    double startMs;
    double endMs;
    runtime::Value completeHandler;
    // Whether it has a close button; a video plays to its end.
    bool closable() const { return kind != AdKind::Video; }
};

// A card went up (`opened`) or down.
struct AdChange {
    AdKind kind;
    bool opened;
};

class SimulatedAds {
public:
    // `shown` false: an ad network with no ad to show, as after noMoreAds().
    explicit SimulatedAds(bool shown) : noMoreAds_(!shown) {}

    static constexpr double SCENE_CHANGE_AD_MS = 1500;
    static constexpr double EMBED_UI_AD_MS = 3000;
    static constexpr double VIDEO_AD_MS = 5000;

    // "scene-change", "embedded-ui", "video".
    static const char* nameOf(AdKind kind);

    void showSceneChange(double nowMs);
    void showEmbedUI(double nowMs, runtime::Value completeHandler);
    void showVideo(double nowMs, runtime::Value completeHandler);
    void setBannerVisible(bool visible) { bannerWanted_ = visible; }
    void noMoreAds();
    // Takes a closable card down before its time, as its close button does.
    void close();

    // The complete handlers of ads that are over at `nowMs`; the card goes when over.
    std::vector<runtime::Value> finish(double nowMs);
    // The cards that went up or down since the last call, in order.
    std::vector<AdChange> takeChanges();

    const std::optional<AdCard>& card() const { return card_; }
    bool bannerVisible() const { return bannerWanted_ && !noMoreAds_; }
    bool adsStopped() const { return noMoreAds_; }

private:
    void open(AdCard card);
    void endCard();

    std::optional<AdCard> card_;
    std::vector<runtime::Value> finished_;
    std::vector<AdChange> changes_;
    bool bannerWanted_ = false;
    bool noMoreAds_ = false;
};

}  // namespace fp::host
