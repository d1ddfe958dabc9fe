#include "platform/MixerSoundPlayer.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <stdexcept>
#include <utility>

#include "platform/SharedLibrary.hpp"
#include "platform/api/GameLog.hpp"
#include "runtime/AppIdentity.hpp"
#include "runtime/BoundedFile.hpp"

namespace fp::platform {

// The SDL2_mixer functions the player calls, from the library opened by open().
struct MixerSoundPlayer::Mixer {
    std::shared_ptr<SharedLibrary> library;
    int (*openAudio)(int, Uint16, int, int);
    int (*allocateChannels)(int);
    Mix_Chunk* (*loadWav)(SDL_RWops*, int);
    int (*playChannel)(int, Mix_Chunk*, int, int);
    void (*freeChunk)(Mix_Chunk*);
    int (*haltChannel)(int);
    void (*closeAudio)();

    static std::shared_ptr<const Mixer> load() {
        // Kept loaded to the end: its decoders' libraries may register exit handlers.
        auto library = SharedLibrary::open("libSDL2_mixer-2.0.so.0", SharedLibrary::Unload::Never);
        if (!library) return nullptr;
        auto mixer = std::make_shared<Mixer>(
            Mixer{library, library->function<int (*)(int, Uint16, int, int)>("Mix_OpenAudio"),
                  library->function<int (*)(int)>("Mix_AllocateChannels"),
                  library->function<Mix_Chunk* (*)(SDL_RWops*, int)>("Mix_LoadWAV_RW"),
                  library->function<int (*)(int, Mix_Chunk*, int, int)>("Mix_PlayChannelTimed"),
                  library->function<void (*)(Mix_Chunk*)>("Mix_FreeChunk"),
                  library->function<int (*)(int)>("Mix_HaltChannel"),
                  library->function<void (*)()>("Mix_CloseAudio")});
        const bool whole = mixer->openAudio && mixer->allocateChannels && mixer->loadWav &&
                           mixer->playChannel && mixer->freeChunk && mixer->haltChannel &&
                           mixer->closeAudio;
        return whole ? mixer : nullptr;
    }
};

// One asset, loaded on its first play; sounds made from the same asset share it.
class MixerSoundPlayer::Chunk {
public:
    // Ours are tens of kilobytes; a file past this is not a short sound.
    static constexpr std::size_t kMaxBytes = 4u << 20;

    Chunk(MixerSoundPlayer& player, std::filesystem::path file)
        : player_(&player), file_(std::move(file)) {}
    ~Chunk() { release(); }
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;
    void play() {
        if (!player_) return;  // the player and its device are gone
        if (!tried_) {
            tried_ = true;
            player_->open();
            mixer_ = player_->mixer_;
            if (mixer_) load();
        }
        if (chunk_) mixer_->playChannel(-1, chunk_, 0, -1);  // no free channel: skipped
    }
    // Frees the samples now; the sounds that still share this chunk play nothing from here.
    void release() {
        if (chunk_) mixer_->freeChunk(chunk_);
        chunk_ = nullptr;
        player_ = nullptr;
    }

private:
    // The assets folder may be anyone's: its size is capped before it is read.
    void load() {
        const auto read = runtime::BoundedFile::read(file_, kMaxBytes);
        const char* why = nullptr;
        if (!read.bytes) {
            why = read.reason.c_str();
        } else {
            chunk_ = mixer_->loadWav(
                SDL_RWFromConstMem(read.bytes->data(), static_cast<int>(read.bytes->size())), 1);
            if (!chunk_) why = SDL_GetError();
        }
        if (why)
            GameLog::current().write(runtime::AppIdentity::current().program + ": sound asset " +
                                     file_.string() + " cannot be played: " + why);
    }

    MixerSoundPlayer* player_;
    std::filesystem::path file_;
    bool tried_ = false;
    std::shared_ptr<const Mixer> mixer_;
    Mix_Chunk* chunk_ = nullptr;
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
    : folder_(std::move(soundsFolder)) {}

void MixerSoundPlayer::open() {
    if (std::exchange(opened_, true)) return;
    auto mixer = Mixer::load();
    if (!mixer) {
        GameLog::current().write(runtime::AppIdentity::current().program +
                                 ": SDL2_mixer cannot be loaded; playing without sound");
        return;
    }
    snd_lib_error_set_handler(ignoreAlsaError);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        mixer->openAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        GameLog::current().write(runtime::AppIdentity::current().program +
                                 ": no sound device was found; playing without sound");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mixer->allocateChannels(kChannels);
    mixer_ = std::move(mixer);
}

MixerSoundPlayer::~MixerSoundPlayer() {
    // Sounds cached by the game may outlive this player; their samples go before the device.
    if (mixer_) mixer_->haltChannel(-1);
    for (auto& [name, chunk] : chunks_) chunk->release();
    chunks_.clear();
    if (!mixer_) return;
    mixer_->closeAudio();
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
        found = chunks_.emplace(std::string(assetName), std::make_shared<Chunk>(*this, file)).first;
    }
    // A sound never outlives its chunk's use: it shares ownership.
    auto chunk = found->second;
    return std::make_shared<MixerSound>(std::string(assetName), [chunk] { chunk->play(); });
}

}  // namespace fp::platform
