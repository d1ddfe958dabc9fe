#include "platform/automation/RecordingServices.hpp"

#include <stdexcept>

#include "platform/MixerSoundPlayer.hpp"
#include "platform/WebAddress.hpp"

namespace fp::platform::automation {
namespace {

class RecordedSound final : public SoundPlayer::Sound {
public:
    RecordedSound(std::shared_ptr<EventLog> log, std::string name)
        : log_(std::move(log)), name_(std::move(name)) {}
    void play() override { log_->record("sound", {{"asset", name_}}); }
    const std::string& assetName() const override { return name_; }

private:
    std::shared_ptr<EventLog> log_;
    std::string name_;
};

}  // namespace

std::shared_ptr<SoundPlayer::Sound> RecordingSoundPlayer::create(std::string_view assetName) {
    auto file = MixerSoundPlayer::assetFile(folder_, assetName);
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec))
        throw std::runtime_error("no sound asset \"" + std::string(assetName) + "\"");
    return std::make_shared<RecordedSound>(log_, std::string(assetName));
}

bool RecordingBrowser::open(const std::string& url, const std::string& target) {
    log_->record("url", {{"url", url}, {"target", target}});
    return isWebAddress(url);
}

void RecordingGallery::addImage(std::shared_ptr<const runtime::BitmapData> image, Stored stored) {
    if (!image) return;
    const int width = image->width(), height = image->height();
    std::string path = files_->save(std::move(image), std::move(stored));
    if (path.empty()) return;
    log_->record("gallery", {{"path", path}, {"width", width}, {"height", height}});
}

void RecordingScreenTracker::screenShown(const std::string& className) {
    current_ = className;
    log_->record("screen", {{"name", className}});
}

}  // namespace fp::platform::automation
