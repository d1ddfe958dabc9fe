#include "platform/PlatformServices.hpp"

#include <limits>

#include "platform/CurlHttpClient.hpp"
#include "platform/FixedDeviceFacts.hpp"
#include "platform/GettextTranslations.hpp"
#include "platform/MixerSoundPlayer.hpp"
#include "platform/SdlBrowser.hpp"
#include "platform/SettingsFiles.hpp"
#include "platform/api/AppSettings.hpp"
#include "platform/api/Browser.hpp"
#include "platform/api/Gallery.hpp"
#include "platform/api/GameLog.hpp"
#include "platform/api/HttpClient.hpp"
#include "platform/api/PictureDecoder.hpp"
#include "platform/api/ScreenTracker.hpp"
#include "platform/api/SoundPlayer.hpp"
#include "platform/api/Translations.hpp"
#include "platform/picture/LimitedPictureDecoder.hpp"
#include "runtime/BoundedFile.hpp"

namespace fp::platform {

PlatformServices::PlatformServices(const ServiceSetup& setup) {
    DeviceFacts::install(std::make_shared<FixedDeviceFacts>(setup.device, setup.descriptor));
    auto settings = readSettings(setup.assetsDir / "settings.json", setup.localSettings);
    AppSettings::install(std::make_shared<const AppSettings>(std::move(settings.settings)));
    const auto sounds = setup.assetsDir / "sounds";
    const bool automation = setup.events != nullptr;
    if (!setup.noGallery) {
        auto folder = setup.picturesDir.empty() ? FileGallery::defaultFolder()
                                                : std::filesystem::path(setup.picturesDir);
        // Automation writes pictures only into a folder it was given.
        files_ = std::make_shared<FileGallery>(
            folder, FileGallery::Mode{.write = !automation || !setup.picturesDir.empty(),
                                      .settleEachTick = automation});
    }
    if (automation) {
        using namespace automation;
        SoundPlayer::install(std::make_shared<RecordingSoundPlayer>(setup.events, sounds));
        Browser::install(std::make_shared<RecordingBrowser>(setup.events));
        if (files_) Gallery::install(std::make_shared<RecordingGallery>(setup.events, files_));
        screens_ = std::make_shared<RecordingScreenTracker>(setup.events);
        ScreenTracker::install(screens_);
        GameLog::install(std::make_shared<RecordingGameLog>(setup.events));
    } else {
        mixer_ = std::make_shared<MixerSoundPlayer>(sounds);
        SoundPlayer::install(mixer_);
        Browser::install(std::make_shared<SdlBrowser>());
        if (files_) Gallery::install(files_);
    }
    if (!settings.note.empty()) GameLog::current().write(settings.note);
    PictureDecoder::install(std::make_shared<LimitedPictureDecoder>());
    HttpClient::install(std::make_shared<CurlHttpClient>());
    if (!setup.localeDir.empty())
        Translations::install(std::make_shared<GettextTranslations>(setup.localeDir));
}

PlatformServices::~PlatformServices() {
    flush();
    DeviceFacts::install(nullptr);
    AppSettings::install(nullptr);
    SoundPlayer::install(nullptr);
    Browser::install(nullptr);
    Gallery::install(nullptr);
    ScreenTracker::install(nullptr);
    GameLog::install(nullptr);
    PictureDecoder::install(nullptr);
    HttpClient::install(nullptr);
    Translations::install(nullptr);
}

void PlatformServices::flush() {
    if (files_) files_->flush();
}

void PlatformServices::openSound() {
    if (mixer_) mixer_->open();
}

double PlatformServices::keepSound(double nowMs, bool input) {
    return mixer_ ? mixer_->keep(nowMs, input) : std::numeric_limits<double>::infinity();
}

std::string PlatformServices::currentScreen() const {
    return screens_ ? screens_->currentScreen() : std::string();
}

}  // namespace fp::platform
