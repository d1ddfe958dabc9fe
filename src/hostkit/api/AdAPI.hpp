#pragma once
// Ad requests to the host: scene-change and embedded UI ads (the latter throttled), the
// banner, no-more-ads, and the video ads of the kit's internal group. UI thread only.

#include <optional>

#include "hostkit/api/API_internal.hpp"
#include "runtime/Value.hpp"

namespace fp {

class AdAPI {
public:
    AdAPI() = delete;

    static constexpr double DEFAULT_EMBED_UI_AD_INTERVAL_MS = 20000;
    static constexpr double INITIAL_EMBED_UI_AD_TIME = -30000;

    // Time, in ms since program start, of the last embedded UI ad request that passed the
    // throttle; starts so far back that the first request of a run always passes.
    static double lastShowEmebedUIAdTime;

    // True once noMoreAds was called in this run.
    static bool noMoreAdsIsSet() { return noMoreAdsIsSet_; }

    static void noMoreAds();
    static void showSceneChangeAd();
    // Dropped silently when less than `minimumInterval` ms (20000 when not given) passed
    // since the last request that went through; `completeHandler` is then never called.
    static void showEmbedUIAd(std::optional<double> minimumInterval = {},
                              const runtime::Value& completeHandler = {});
    static void showBannerAd();
    static void hideBannerAd();

    // The internal group's video ads; each needs the host and answers false until it is found.
    static bool videoAdIsSet(API_internal::Key);
    static bool videoAdAvailable(API_internal::Key);
    static bool showVideoAd(API_internal::Key, const runtime::Value& completeHandler = {});

private:
    friend class API_internal;
    static void resetRunValues();

    static bool noMoreAdsIsSet_;
};

}  // namespace fp
