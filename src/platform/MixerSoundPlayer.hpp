#pragma once
// Built-in sounds through SDL2_mixer: one chunk per asset, loaded on first use; every play
// takes a free channel, so plays overlap. Without an audio device everything stays silent
// and nothing fails; one line on the game log says so. UI thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/api/SoundPlayer.hpp"

namespace fp::platform {

class MixerSoundPlayer final : public SoundPlayer {
public:
    // Opens the audio device (or says in one line that there is none). Sounds are the .wav files of
    // `soundsFolder`, named after their asset.
    explicit MixerSoundPlayer(std::filesystem::path soundsFolder);
    ~MixerSoundPlayer() override;
    MixerSoundPlayer(const MixerSoundPlayer&) = delete;
    MixerSoundPlayer& operator=(const MixerSoundPlayer&) = delete;

    // Throws std::runtime_error when the asset has no file.
    std::shared_ptr<Sound> create(std::string_view assetName) override;

    bool hasAudio() const { return audio_; }

    // The file of an asset, or empty when the name is not a plain asset name.
    static std::filesystem::path assetFile(const std::filesystem::path& folder,
                                           std::string_view assetName);

private:
    class Chunk;
    std::filesystem::path folder_;
    bool audio_ = false;
    std::map<std::string, std::shared_ptr<Chunk>, std::less<>> chunks_;
};

}  // namespace fp::platform
