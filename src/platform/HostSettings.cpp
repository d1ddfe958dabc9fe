#include "platform/HostSettings.hpp"

#include "platform/api/AppSettings.hpp"
#include "platform/api/Browser.hpp"
#include "platform/api/GameLog.hpp"

namespace fp::platform {

void applyHostSettings(host::HostOptions& h, bool simulateAds) {
    h.log = [](const std::string& line) { GameLog::current().write(line); };
    const auto& settings = AppSettings::current();
    h.simulatedAds = simulateAds || settings.flag("simulateAds").value_or(false);
    h.storePages = {settings.text("iosStoreHost").value_or(""),
                    settings.text("amazonStoreHost").value_or(""),
                    settings.text("googlePlayStoreHost").value_or(""),
                    settings.text("publisherPageLink").value_or("")};
    h.openUrl = [](const std::string& url) { return Browser::current().open(url, "_blank"); };
}

}  // namespace fp::platform
