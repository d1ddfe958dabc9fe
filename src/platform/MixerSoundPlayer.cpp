#include "platform/MixerSoundPlayer.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/SharedLibrary.hpp"
#include "platform/api/GameLog.hpp"
#include "runtime/AppIdentity.hpp"
#include "runtime/BoundedFile.hpp"
#include "runtime/Clock.hpp"

namespace fp::platform {

// The SDL2_mixer functions the player calls, from the library opened by open().
struct MixerSoundPlayer::Mixer {
    std::shared_ptr<SharedLibrary> library;
    int (*openAudio)(int, Uint16, int, int, const char*, int);
    int (*querySpec)(int*, Uint16*, int*);
    int (*allocateChannels)(int);
    Mix_Chunk* (*loadWav)(SDL_RWops*, int);
    int (*playChannel)(int, Mix_Chunk*, int, int);
    int (*playing)(int);
    void (*freeChunk)(Mix_Chunk*);
    int (*haltChannel)(int);
    void (*closeAudio)();

    static std::shared_ptr<const Mixer> load() {
        // Kept loaded to the end: its decoders' libraries may register exit handlers.
        auto library = SharedLibrary::open("libSDL2_mixer-2.0.so.0", SharedLibrary::Unload::Never);
        if (!library) return nullptr;
        auto mixer = std::make_shared<Mixer>(
            Mixer{library,
                  library->function<int (*)(int, Uint16, int, int, const char*, int)>(
                      "Mix_OpenAudioDevice"),
                  library->function<int (*)(int*, Uint16*, int*)>("Mix_QuerySpec"),
                  library->function<int (*)(int)>("Mix_AllocateChannels"),
                  library->function<Mix_Chunk* (*)(SDL_RWops*, int)>("Mix_LoadWAV_RW"),
                  library->function<int (*)(int, Mix_Chunk*, int, int)>("Mix_PlayChannelTimed"),
                  library->function<int (*)(int)>("Mix_Playing"),
                  library->function<void (*)(Mix_Chunk*)>("Mix_FreeChunk"),
                  library->function<int (*)(int)>("Mix_HaltChannel"),
                  library->function<void (*)()>("Mix_CloseAudio")});
        const bool whole = mixer->openAudio && mixer->querySpec && mixer->allocateChannels &&
                           mixer->loadWav && mixer->playChannel && mixer->playing &&
                           mixer->freeChunk && mixer->haltChannel && mixer->closeAudio;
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
        const double now = runtime::Clock::instance().nowMs();
        if (!player_->ready(now)) return;
        if (!std::exchange(tried_, true)) {
            mixer_ = player_->mixer_;
            load();
        }
        if (!chunk_) return;
        // No free channel: skipped.
        if (mixer_->playChannel(-1, chunk_, 0, -1) >= 0) player_->sounding(now + lengthMs_);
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
        if (why) {
            GameLog::current().write(runtime::AppIdentity::current().program + ": sound asset " +
                                     file_.string() + " cannot be played: " + why);
            return;
        }
        // Samples of 16 bits in the device's format.
        lengthMs_ = 1000.0 * chunk_->alen / (2.0 * player_->channels_ * player_->frequency_);
    }

    MixerSoundPlayer* player_;
    std::filesystem::path file_;
    bool tried_ = false;
    std::shared_ptr<const Mixer> mixer_;
    Mix_Chunk* chunk_ = nullptr;
    double lengthMs_ = 0;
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
constexpr int kBufferFrames = 1024;

// ALSA reports a machine without a sound card in eight lines of its own while SDL looks for
// a device; one line of ours says it instead.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void say(const std::string& what) {
    GameLog::current().write(runtime::AppIdentity::current().program + ": " + what);
}

}  // namespace

MixerSoundPlayer::MixerSoundPlayer(std::filesystem::path soundsFolder)
    : folder_(std::move(soundsFolder)) {}

void MixerSoundPlayer::open() {
    if (std::exchange(opened_, true)) return;
    auto mixer = Mixer::load();
    if (!mixer) {
        say("SDL2_mixer cannot be loaded; playing without sound");
        return;
    }
    snd_lib_error_set_handler(ignoreAlsaError);
    mixer_ = std::move(mixer);
    if (!openDevice()) {
        say("no sound device was found; playing without sound");
        mixer_ = nullptr;
        return;
    }
    quietFrom_ = runtime::Clock::instance().nowMs();
}

// The first opening takes the device's own rate and channels; later ones ask for those.
bool MixerSoundPlayer::openDevice() {
    const int changes =
        formatKnown_ ? 0 : SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (mixer_->openAudio(frequency_, AUDIO_S16SYS, channels_, kBufferFrames, nullptr, changes) !=
        0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (!std::exchange(formatKnown_, true)) {
        Uint16 format = 0;
        mixer_->querySpec(&frequency_, &format, &channels_);
    }
    mixer_->allocateChannels(kChannels);
    deviceOpen_ = true;
    return true;
}

void MixerSoundPlayer::closeDevice() {
    mixer_->closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen_ = false;
}

bool MixerSoundPlayer::ready(double nowMs) {
    open();
    if (!mixer_) return false;
    if (deviceOpen_) return true;
    if (nowMs < retryAfter_) return false;
    if (!openDevice()) {
        // The sound is lost; the game goes on silent until a later try finds the device.
        if (!std::exchange(reopenFailed_, true))
            say("the sound device cannot be opened again; trying again later");
        retryAfter_ = nowMs + kQuietMs;
        return false;
    }
    reopenFailed_ = false;
    quietFrom_ = std::max(quietFrom_, nowMs);
    return true;
}

double MixerSoundPlayer::keep(double nowMs, bool input) {
    if (!opened_ || !mixer_) return std::numeric_limits<double>::infinity();
    if (input) {
        quietFrom_ = std::max(quietFrom_, nowMs);
        if (!ready(nowMs)) return std::numeric_limits<double>::infinity();
    }
    if (!deviceOpen_) return std::numeric_limits<double>::infinity();
    const double closeAt = quietFrom_ + kQuietMs;
    if (nowMs < closeAt) return closeAt;
    // Still sounding (a play longer than its samples said, or started late): wait it out.
    if (mixer_->playing(-1) > 0) {
        quietFrom_ = nowMs;
        return nowMs + kQuietMs;
    }
    closeDevice();
    return std::numeric_limits<double>::infinity();
}

MixerSoundPlayer::~MixerSoundPlayer() {
    // Sounds cached by the game may outlive this player; their samples go before the device.
    if (deviceOpen_) mixer_->haltChannel(-1);
    for (auto& [name, chunk] : chunks_) chunk->release();
    chunks_.clear();
    if (deviceOpen_) closeDevice();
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
