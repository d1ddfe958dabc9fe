#include "gamekit/utils/GameUtils.hpp"

#include "gamekit/gate/ParentalGate.hpp"

#include <cmath>

#include "gamekit/GlobalEventDispacher.hpp"
#include "hostkit/api/UtilsAPI.hpp"
#include "hostkit/layout/GameInfo.hpp"
#include "runtime/KeyboardFocus.hpp"
#include "platform/api/AppSettings.hpp"
#include "platform/api/Browser.hpp"
#include "platform/api/Gallery.hpp"
#include "render/api/StageImager.hpp"
#include "runtime/BitmapData.hpp"
#include "runtime/Event.hpp"

namespace fp {

namespace {

// "endStageSnapshot" goes out even when drawing fails, so nothing stays hidden.
class SnapshotBracket {
public:
    SnapshotBracket() { announce(GlobalEventDispacher::START_STAGE_SNAPSHOT); }
    ~SnapshotBracket() { announce(GlobalEventDispacher::END_STAGE_SNAPSHOT); }
    SnapshotBracket(const SnapshotBracket&) = delete;
    SnapshotBracket& operator=(const SnapshotBracket&) = delete;

private:
    static void announce(std::string_view type) {
        runtime::Event event(type);
        GlobalEventDispacher::instance().dispatchEvent(event);
    }
};

// Whole pixels of a measured size; 0 for an unmeasured or absurd one.
int wholePixels(double size) {
    if (!std::isfinite(size) || size < 1 || size > runtime::BitmapData::kMaxSide) return 0;
    return static_cast<int>(size);
}

std::optional<std::string> link(const char* hostKey, const char* scheme,
                                const std::string& pathAndQuery) {
    auto host = platform::AppSettings::current().text(hostKey);
    if (!host || host->empty()) return std::nullopt;
    return std::string(scheme) + "://" + *host + pathAndQuery;
}

}  // namespace

std::shared_ptr<runtime::BitmapData> GameUtils::getStageSnapshot() {
    SnapshotBracket bracket;
    const int width = wholePixels(GameInfo::screenWidth);
    const int height = wholePixels(GameInfo::screenHeight);
    const auto stage = GameInfo::stage;
    if (!stage || width == 0 || height == 0)
        return std::make_shared<runtime::BitmapData>(width, height, 0u);
    // The keyboard's focus ring is never in a picture.
    auto ring = stage->getChildByName(runtime::KeyboardFocus::RING_NAME);
    const bool ringShown = ring && ring->visible();
    if (ring) ring->setVisible(false);
    auto image = render::StageImager::current().drawStage(*stage, width, height);
    if (ring) ring->setVisible(ringShown);
    if (!image) image = std::make_shared<runtime::BitmapData>(width, height, 0u);
    return image;
}

bool GameUtils::saveImage(const std::shared_ptr<const runtime::BitmapData>& image,
                          platform::Gallery::Stored stored) {
    auto& gallery = platform::Gallery::current();
    if (!gallery.present() || !gallery.canAddImages() || !image) return false;
    gallery.addImage(image, std::move(stored));
    return true;
}

std::optional<std::string> GameUtils::getDownloadURL() {
    const std::string packageId = GameInfo::appPackageID.value_or("");
    if (GameInfo::isiOS) {
        const std::string id = UtilsAPI::platformID().value_or("");
        if (id.empty()) return std::nullopt;
        return link(IOS_STORE_HOST, "http", "/app/id" + id);
    }
    if (UtilsAPI::isAmazon()) {
        const std::string id = UtilsAPI::platformID().value_or("");
        if (!id.empty()) return link(AMAZON_STORE_HOST, "http", "/dp/" + id);
        return link(AMAZON_STORE_HOST, "http", "/gp/mas/dl/android?p=" + packageId);
    }
    return link(GOOGLE_PLAY_STORE_HOST, "https", "/store/apps/details?id=" + packageId);
}

void GameUtils::gotoRateMe() {
    ParentalGate::guard([] {
        if (auto url = getDownloadURL()) {
            platform::Browser::current().open(*url, "");
            return;
        }
        UtilsAPI::showAppDetail(UtilsAPI::platformID().value_or(""));
    });
}

}  // namespace fp
