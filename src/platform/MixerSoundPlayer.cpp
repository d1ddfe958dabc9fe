#include "platform/MixerSoundPlayer.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <stdexcept>

#include "platform/api/GameLog.hpp"

namespace fp::platform {

// One loaded asset; sounds made from the same asset share it.
class MixerSoundPlayer::Chunk {
public:
    Chunk(Mix_Chunk* chunk) : chunk_(chunk) {}
    ~Chunk() {
        if (chunk_) Mix_FreeChunk(chunk_);
    }
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;
    void play() {
        if (chunk_) Mix_PlayChannel(-1, chunk_, 0);  // no free channel: this play is skipped
    }
    // Frees the samples now; the sounds that still share this chunk play nothing from here.
    void release() {
        if (chunk_) Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
    }

private:
    Mix_Chunk* chunk_;
};

namespace {

class MixerSound final : public SoundPlayer::Sound {
public:
    MixerSound(std::string name, std::function<void()> play)
        : name_(std::move(name)), play_(std::move(play)) {}
    void play() override { play_(); }
    const std::string& assetName() const override { return name_; }

private:
    std::string name_;
    std::function<void()> play_;
};

constexpr int kChannels = 16;

// ALSA reports a machine without a sound card in eight lines of its own while SDL looks for
// a device; one line of ours says it instead.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

MixerSoundPlayer::MixerSoundPlayer(std::filesystem::path soundsFolder)
    : folder_(std::move(soundsFolder)) {
    snd_lib_error_set_handler(ignoreAlsaError);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        GameLog::current().write("facepaint: no sound device was found; playing without sound");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    audio_ = true;
}

MixerSoundPlayer::~MixerSoundPlayer() {
    if (!audio_) return;
    Mix_HaltChannel(-1);
    // Sounds cached by the game may outlive this player; their samples go before the device.
    for (auto& [name, chunk] : chunks_) chunk->release();
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::filesystem::path MixerSoundPlayer::assetFile(const std::filesystem::path& folder,
                                                  std::string_view assetName) {
    bool plain = !assetName.empty() && std::all_of(assetName.begin(), assetName.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
    if (!plain) return {};
    return folder / (std::string(assetName) + ".wav");
}

std::shared_ptr<SoundPlayer::Sound> MixerSoundPlayer::create(std::string_view assetName) {
    auto found = chunks_.find(assetName);
    if (found == chunks_.end()) {
        auto file = assetFile(folder_, assetName);
        std::error_code ec;
        if (file.empty() || !std::filesystem::is_regular_file(file, ec))
            throw std::runtime_error("no sound asset \"" + std::string(assetName) + "\"");
        Mix_Chunk* loaded = audio_ ? Mix_LoadWAV(file.c_str()) : nullptr;
        if (audio_ && !loaded)
            throw std::runtime_error("sound asset " + file.string() + ": " + Mix_GetError());
        found = chunks_.emplace(std::string(assetName), std::make_shared<Chunk>(loaded)).first;
    }
    // A sound never outlives its chunk's use: it shares ownership.
    auto chunk = found->second;
    return std::make_shared<MixerSound>(std::string(assetName), [chunk] { chunk->play(); });
}

}  // namespace fp::platform
