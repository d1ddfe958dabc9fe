#pragma once
// Built-in sounds through SDL2_mixer: one chunk per asset, loaded on its first play; every
// play takes a free channel, so plays overlap. SDL2_mixer (with its decoders' libraries) and
// the audio device are opened by open() or the first play, not when the player is made, so
// a start does not wait for them. Without the library or an audio device everything stays
// silent and nothing fails; one line on the game log says so. UI thread only.
//
// An open device costs a share of a core even in silence (SDL feeds it on a thread of its
// own), so it is closed once nothing has sounded and the child has given no input for
// kQuietMs, and opened again by the child's next input (ahead of the sound it may bring) or
// by the next play. Times are on the program's clock.

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/api/SoundPlayer.hpp"

namespace fp::platform {

class MixerSoundPlayer final : public SoundPlayer {
public:
    // How long the device stays open after the last sound ended or the last input.
    static constexpr double kQuietMs = 1000;

    // Sounds are the .wav files of `soundsFolder`, named after their asset.
    explicit MixerSoundPlayer(std::filesystem::path soundsFolder);
    ~MixerSoundPlayer() override;
    MixerSoundPlayer(const MixerSoundPlayer&) = delete;
    MixerSoundPlayer& operator=(const MixerSoundPlayer&) = delete;

    // Opens SDL2_mixer and the audio device now (or says in one line that there is none),
    // once; later calls do nothing.
    void open();

    // Keeps the device open only while it may be needed: after the child's input (`input`)
    // it is opened again if it was closed; once quiet for kQuietMs it is closed. Answers when
    // it next wants to be called (infinity: not before the next input).
    double keep(double nowMs, bool input);

    // Throws std::runtime_error when the asset has no file.
    std::shared_ptr<Sound> create(std::string_view assetName) override;

    // Whether sounds are heard: false until open() or a first play found a device (a device
    // closed while quiet still counts: it opens again for the next sound).
    bool hasAudio() const { return mixer_ != nullptr; }
    // Whether the device is open (and SDL's audio thread runs) now.
    bool deviceOpen() const { return deviceOpen_; }

    // The file of an asset, or empty when the name is not a plain asset name.
    static std::filesystem::path assetFile(const std::filesystem::path& folder,
                                           std::string_view assetName);

private:
    struct Mixer;
    class Chunk;
    // Opens the device if it was closed while quiet; false when it is not open.
    bool ready(double nowMs);
    bool openDevice();
    void closeDevice();
    // A play that sounds until `untilMs`.
    void sounding(double untilMs) { quietFrom_ = std::max(quietFrom_, untilMs); }

    std::filesystem::path folder_;
    bool opened_ = false;
    std::shared_ptr<const Mixer> mixer_;  // set once the device was found
    bool deviceOpen_ = false;
    // The device's format from its first opening: every reopening asks for exactly this one,
    // so the chunks, converted to it when loaded, stay right.
    bool formatKnown_ = false;
    int frequency_ = 22050;
    int channels_ = 2;
    double quietFrom_ = 0;       // the end of the last sound or the last input
    double retryAfter_ = 0;      // a failed reopening is not tried again before this
    bool reopenFailed_ = false;  // said on the log once until the device opens again
    std::map<std::string, std::shared_ptr<Chunk>, std::less<>> chunks_;
};

}  // namespace fp::platform
