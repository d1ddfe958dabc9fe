#include "platform/web/WebServices.hpp"

#include "platform/api/AppSettings.hpp"
#include "platform/api/Browser.hpp"
#include "platform/api/DeviceFacts.hpp"
#include "platform/api/Gallery.hpp"
#include "platform/api/GameLog.hpp"
#include "platform/api/HttpClient.hpp"
#include "platform/api/PictureDecoder.hpp"
#include "platform/api/SoundPlayer.hpp"
#include "platform/api/Translations.hpp"
#include "platform/picture/LimitedPictureDecoder.hpp"
#include "platform/web/WebBrowser.hpp"
#include "platform/web/WebDeviceFacts.hpp"
#include "platform/web/WebGallery.hpp"
#include "platform/web/WebGameLog.hpp"
#include "platform/web/WebHttpClient.hpp"
#include "platform/web/WebSoundPlayer.hpp"
#include "platform/web/WebTranslations.hpp"
#include "runtime/BoundedFile.hpp"

namespace fp::platform::web {

namespace {
// Where the page copies the catalogue of the browser's language (start.js).
constexpr const char* kCatalogue = "/locale/messages.mo";
}  // namespace

WebServices::WebServices(const std::filesystem::path& assets,
                         std::optional<std::string> descriptor) {
    DeviceFacts::install(std::make_shared<WebDeviceFacts>(std::move(descriptor)));
    // As on the desktop: a larger file is not ours and gives no settings.
    const auto settings = runtime::BoundedFile::read(assets / "settings.json", 64 * 1024);
    AppSettings::install(std::make_shared<const AppSettings>(
        AppSettings::fromJson(settings.bytes ? *settings.bytes : std::string())));
    SoundPlayer::install(std::make_shared<WebSoundPlayer>(assets / "sounds"));
    Browser::install(std::make_shared<WebBrowser>());
    Gallery::install(std::make_shared<WebGallery>());
    GameLog::install(std::make_shared<WebGameLog>());
    HttpClient::install(std::make_shared<WebHttpClient>());
    // PNG and JPEG decoded by the browser, GIF by our own reader, within the same bounds.
    PictureDecoder::install(std::make_shared<LimitedPictureDecoder>());
    Translations::install(std::make_shared<WebTranslations>(kCatalogue));
}

WebServices::~WebServices() {
    Translations::install(nullptr);
    PictureDecoder::install(nullptr);
    HttpClient::install(nullptr);
    GameLog::install(nullptr);
    Gallery::install(nullptr);
    Browser::install(nullptr);
    SoundPlayer::install(nullptr);
    AppSettings::install(nullptr);
    DeviceFacts::install(nullptr);
}

}  // namespace fp::platform::web
