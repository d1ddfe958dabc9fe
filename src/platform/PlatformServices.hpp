#pragma once
// Installs the platform services of one run behind their interfaces (device facts, sounds,
// browser, gallery, screen tracker, game log, picture decoder, HTTP client, translations) and takes
// them out again at the end, after flushing the gallery. In automation runs the services record
// events instead of acting.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/DeviceProfile.hpp"
#include "platform/FileGallery.hpp"
#include "platform/MixerSoundPlayer.hpp"
#include "platform/automation/EventLog.hpp"
#include "platform/automation/RecordingServices.hpp"

namespace fp::platform {

struct ServiceSetup {
    std::filesystem::path assetsDir;
    DeviceProfile device;
    std::optional<std::string> descriptor;
    bool noGallery = false;
    std::string picturesDir;  // empty: the default pictures folder
    // Set for automation runs: where the recorded effects go.
    std::shared_ptr<automation::EventLog> events;
    // The machine's settings, read over the assets' settings.json (SettingsFiles).
    std::filesystem::path localSettings;
    // Where the translations' catalogues are; empty: every text in English.
    std::filesystem::path localeDir;
};

class PlatformServices {
public:
    explicit PlatformServices(const ServiceSetup& setup);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    // Waits until every handed picture is written.
    void flush();
    // Opens the sound device of a played game now, not at its first sound.
    void openSound();
    // Closes the sound device of a played game while it is quiet and opens it again for the
    // child's input (MixerSoundPlayer::keep); infinity without one.
    double keepSound(double nowMs, bool input);
    // The class of the screen the game last announced (automation runs only; else empty).
    std::string currentScreen() const;

private:
    std::shared_ptr<FileGallery> files_;
    std::shared_ptr<MixerSoundPlayer> mixer_;
    std::shared_ptr<automation::RecordingScreenTracker> screens_;
};

}  // namespace fp::platform
