#pragma once
// Stage snapshots, the device gallery and this app's store links. Holds no state: every value
// is read at the moment of the call (GameInfo's sizes, stage and identity, the host's platform
// id and Amazon flag, the store hosts of the app's settings). UI thread only.

#include <memory>
#include <optional>
#include <string>

#include "platform/api/Gallery.hpp"

namespace fp::runtime {
class BitmapData;
}

namespace fp {

class GameUtils {
public:
    GameUtils() = delete;

    // Setting keys of the three store web hosts.
    static constexpr const char* IOS_STORE_HOST = "iosStoreHost";
    static constexpr const char* AMAZON_STORE_HOST = "amazonStoreHost";
    static constexpr const char* GOOGLE_PLAY_STORE_HOST = "googlePlayStoreHost";

    // A new image of the whole stage, GameInfo.screenWidth x screenHeight pixels, the design
    // canvas stretched over it. "startStageSnapshot" goes out on the global event channel
    // before drawing and "endStageSnapshot" after it, so excluded controls stay out of the
    // picture. Before GameInfo is measured the image is empty.
    static std::shared_ptr<runtime::BitmapData> getStageSnapshot();

    // Hands `image` to the device gallery. False when there is no gallery that accepts
    // images (or no image); true once handed over, whatever the gallery's later write does.
    // `stored`, when given, hears at a later tick whether the picture reached the disk.
    static bool saveImage(const std::shared_ptr<const runtime::BitmapData>& image,
                          platform::Gallery::Stored stored = {});

    // This app's page in the store it came from: the iOS App Store, the Amazon Appstore or
    // Google Play, in that order of choice. None on iOS while the host gives no platform id,
    // or when the chosen store's host setting is missing.
    static std::optional<std::string> getDownloadURL();

    // Once a grown-up has answered the gate (ParentalGate): opens the store page in the
    // system browser; without a link, asks the host to show the app's store page with the
    // platform id (empty on that path).
    static void gotoRateMe();
};

}  // namespace fp
