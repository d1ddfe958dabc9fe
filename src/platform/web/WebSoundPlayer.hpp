#pragma once
// The built-in sounds through WebAudio: each asset is read from the page's copy of the
// assets and decoded once, on its first play; plays overlap. Browsers hold audio back until
// the first touch or click, which the page's input resumes.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/api/SoundPlayer.hpp"

namespace fp::platform::web {

class WebSoundPlayer final : public SoundPlayer {
public:
    explicit WebSoundPlayer(std::filesystem::path soundsFolder) : folder_(std::move(soundsFolder)) {}
    // Throws std::runtime_error for a name that is no sound asset.
    std::shared_ptr<Sound> create(std::string_view assetName) override;

    // A sound file larger than this is refused, as on the desktop.
    static constexpr std::size_t kMaxBytes = 4u << 20;

private:
    std::filesystem::path folder_;
};

}  // namespace fp::platform::web
