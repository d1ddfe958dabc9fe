#include "hostkit/api/AdAPI.hpp"

#include "hostkit/api/API.hpp"
#include "hostkit/api/HostCommands.hpp"

namespace fp {

using runtime::Value;

double AdAPI::lastShowEmebedUIAdTime = AdAPI::INITIAL_EMBED_UI_AD_TIME;
bool AdAPI::noMoreAdsIsSet_ = false;

void AdAPI::resetRunValues() {
    lastShowEmebedUIAdTime = INITIAL_EMBED_UI_AD_TIME;
    noMoreAdsIsSet_ = false;
}

void AdAPI::noMoreAds() {
    // Set first: observers told of the command already see the flag.
    noMoreAdsIsSet_ = true;
    HostCommands::send("noMoreAds");
}

void AdAPI::showSceneChangeAd() {
    HostCommands::send("showSceneChangeAd");
}

void AdAPI::showEmbedUIAd(std::optional<double> minimumInterval, const Value& completeHandler) {
    const double now = API::nowMs();
    if (now - lastShowEmebedUIAdTime < minimumInterval.value_or(DEFAULT_EMBED_UI_AD_INTERVAL_MS)) {
        return;
    }
    lastShowEmebedUIAdTime = now;
    HostCommands::send("showEmbedUIAd", {completeHandler});
}

void AdAPI::showBannerAd() {
    HostCommands::send("showBannerAd");
}

void AdAPI::hideBannerAd() {
    HostCommands::send("hideBannerAd");
}

bool AdAPI::videoAdIsSet(API_internal::Key) {
    return HostCommands::send("videoAdIsSet").asBoolean();
}

bool AdAPI::videoAdAvailable(API_internal::Key) {
    return HostCommands::send("videoAdAvailable").asBoolean();
}

bool AdAPI::showVideoAd(API_internal::Key, const Value& completeHandler) {
    return HostCommands::send("showVideoAd", {completeHandler}).asBoolean();
}

}  // namespace fp
