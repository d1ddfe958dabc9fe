#pragma once
// Built-in sounds through SDL2_mixer: one chunk per asset, loaded on its first play; every
// play takes a free channel, so plays overlap. SDL2_mixer (with its decoders' libraries) and
// the audio device are opened by open() or the first play, not when the player is made, so
// a start does not wait for them. Without the library or an audio device everything stays
// silent and nothing fails; one line on the game log says so. UI thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/api/SoundPlayer.hpp"

namespace fp::platform {

class MixerSoundPlayer final : public SoundPlayer {
public:
    // Sounds are the .wav files of `soundsFolder`, named after their asset.
    explicit MixerSoundPlayer(std::filesystem::path soundsFolder);
    ~MixerSoundPlayer() override;
    MixerSoundPlayer(const MixerSoundPlayer&) = delete;
    MixerSoundPlayer& operator=(const MixerSoundPlayer&) = delete;

    // Opens SDL2_mixer and the audio device now (or says in one line that there is none),
    // once; later calls do nothing.
    void open();

    // Throws std::runtime_error when the asset has no file.
    std::shared_ptr<Sound> create(std::string_view assetName) override;

    // Whether sounds are heard: false until open() or a first play found a device.
    bool hasAudio() const { return mixer_ != nullptr; }

    // The file of an asset, or empty when the name is not a plain asset name.
    static std::filesystem::path assetFile(const std::filesystem::path& folder,
                                           std::string_view assetName);

private:
    struct Mixer;
    class Chunk;
    std::filesystem::path folder_;
    bool opened_ = false;
    std::shared_ptr<const Mixer> mixer_;  // set while the device is open
    std::map<std::string, std::shared_ptr<Chunk>, std::less<>> chunks_;
};

}  // namespace fp::platform
