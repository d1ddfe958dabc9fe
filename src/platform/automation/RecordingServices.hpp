#pragma once
// The platform services of an automation run: instead of playing, opening or showing
// anything they record what the game asked for in the event log.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/FileGallery.hpp"
#include "platform/api/Browser.hpp"
#include "platform/api/Gallery.hpp"
#include "platform/api/GameLog.hpp"
#include "platform/api/ScreenTracker.hpp"
#include "platform/api/SoundPlayer.hpp"
#include "platform/automation/EventLog.hpp"

namespace fp::platform::automation {

// "sound" events. Sounds are made only from assets that exist, as the real player does.
class RecordingSoundPlayer final : public SoundPlayer {
public:
    RecordingSoundPlayer(std::shared_ptr<EventLog> log, std::filesystem::path soundsFolder)
        : log_(std::move(log)), folder_(std::move(soundsFolder)) {}
    std::shared_ptr<Sound> create(std::string_view assetName) override;

private:
    std::shared_ptr<EventLog> log_;
    std::filesystem::path folder_;
};

// "url" events; only addresses the real browser would open count as opened.
class RecordingBrowser final : public Browser {
public:
    explicit RecordingBrowser(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}
    bool open(const std::string& url, const std::string& target) override;

private:
    std::shared_ptr<EventLog> log_;
};

// "gallery" events, with the path of the new picture. The picture is written only when the
// gallery writes (a pictures folder was named on the command line).
class RecordingGallery final : public Gallery {
public:
    RecordingGallery(std::shared_ptr<EventLog> log, std::shared_ptr<FileGallery> files)
        : log_(std::move(log)), files_(std::move(files)) {}
    bool present() const override { return files_->present(); }
    bool canAddImages() const override { return files_->canAddImages(); }
    void addImage(std::shared_ptr<const runtime::BitmapData> image, Stored stored) override;

private:
    std::shared_ptr<EventLog> log_;
    std::shared_ptr<FileGallery> files_;
};

// "screen" events; also remembers the current screen for `tree`.
class RecordingScreenTracker final : public ScreenTracker {
public:
    explicit RecordingScreenTracker(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}
    void screenShown(const std::string& className) override;
    const std::string& currentScreen() const { return current_; }

private:
    std::shared_ptr<EventLog> log_;
    std::string current_;
};

// "log" events.
class RecordingGameLog final : public GameLog {
public:
    explicit RecordingGameLog(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}
    void write(const std::string& text) override { log_->record("log", {{"text", text}}); }

private:
    std::shared_ptr<EventLog> log_;
};

}  // namespace fp::platform::automation
