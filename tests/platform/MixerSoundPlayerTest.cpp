#include "platform/MixerSoundPlayer.hpp"

#include <SDL.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/SharedLibrary.hpp"
#include "platform/api/GameLog.hpp"
#include "platform/storage/support/TempFolder.hpp"
#include "runtime/Clock.hpp"

using fp::platform::MixerSoundPlayer;

// Runs with SDL's dummy audio driver (as CI does) or none at all: sounds are made and
// played either way, and only unknown assets fail.
TEST(MixerSoundPlayer, PlaysTheShippedSoundsAndRefusesUnknownOnes) {
    MixerSoundPlayer player(FP_ASSETS_DIR "/sounds");
    auto click = player.create("ClickSound1_C");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->assetName(), "ClickSound1_C");
    for (int i = 0; i < 40; ++i) click->play();  // more plays than channels: none fails
    auto again = player.create("ClickSound1_C");
    EXPECT_NE(again, click) << "each request makes its own sound object";
    EXPECT_THROW(player.create("NoSuchSound_C"), std::runtime_error);
    EXPECT_THROW(player.create("../sounds/ClickSound1_C"), std::runtime_error);
    EXPECT_THROW(player.create(""), std::runtime_error);
}

// A start makes the player and its sounds; the library and the device wait for a play.
TEST(MixerSoundPlayer, OpensNothingUntilTheFirstPlayOrOpen) {
    MixerSoundPlayer player(FP_ASSETS_DIR "/sounds");
    auto click = player.create("ClickSound1_C");
    EXPECT_FALSE(player.hasAudio());
    player.open();
    const bool heard = player.hasAudio();
    player.open();  // once only
    EXPECT_EQ(player.hasAudio(), heard);
    click->play();
}

TEST(MixerSoundPlayer, ASoundKeptPastItsPlayerIsSilentAndFreesNothingTwice) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    std::shared_ptr<fp::platform::SoundPlayer::Sound> kept;
    {
        MixerSoundPlayer player(FP_ASSETS_DIR "/sounds");
        kept = player.create("ClickSound1_C");
        kept->play();
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) != 0, player.hasAudio());
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the player closed the device it opened";
    // The device is closed: the sound's samples went with it, and a play opens nothing again.
    kept->play();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(kept->assetName(), "ClickSound1_C");
    kept.reset();
}

namespace {

class LinesGameLog final : public fp::platform::GameLog {
public:
    void write(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

}  // namespace

// The assets folder may be anyone's: a sound file far larger than a short sound is refused
// unread at its first play, saying so, and plays nothing.
TEST(MixerSoundPlayer, ASoundFileBeyondItsCapIsRefusedUnreadNamingIt) {
    TempFolder folder;
    const auto big = folder / "Big_C.wav";
    std::ofstream(big).close();
    ASSERT_EQ(::truncate(big.c_str(), 5 << 20), 0);
    auto log = std::make_shared<LinesGameLog>();
    fp::platform::GameLog::install(log);
    {
        MixerSoundPlayer player(folder.path());
        auto sound = player.create("Big_C");
        sound->play();
        sound->play();
        if (player.hasAudio()) {
            ASSERT_EQ(log->lines.size(), 1u) << "said once";
            EXPECT_NE(log->lines[0].find("Big_C.wav cannot be played: larger than 4194304 bytes"),
                      std::string::npos)
                << log->lines[0];
        }
    }
    fp::platform::GameLog::install(nullptr);
}

namespace {

// A tone of `frames` frames at the rate and channels the player asks of the device, every
// sample the same non-zero value: each frame that reaches the device is seen as sound.
void writeTone(const std::filesystem::path& file, std::uint32_t frames) {
    auto le = [](std::ofstream& out, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const std::uint32_t rate = 22050, channels = 2, data = frames * channels * 2;
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    le(out, 36 + data, 4);
    out << "WAVEfmt ";
    le(out, 16, 4);
    le(out, 1, 2);
    le(out, channels, 2);
    le(out, rate, 4);
    le(out, rate * channels * 2, 4);
    le(out, channels * 2, 2);
    le(out, 16, 2);
    out << "data";
    le(out, data, 4);
    for (std::uint32_t i = 0; i < frames * channels; ++i) le(out, 6000, 2);
}

// Counts the frames of sound SDL2_mixer hands the device (its post-mix hook, from the
// library the player opened).
class HeardFrames {
public:
    // Once the player opened the library.
    bool available() {
        library_ = fp::platform::SharedLibrary::open("libSDL2_mixer-2.0.so.0");
        if (library_)
            setPostMix_ =
                library_->function<void (*)(void (*)(void*, Uint8*, int), void*)>("Mix_SetPostMix");
        return setPostMix_ != nullptr;
    }
    // From now on (the device is open); again after each opening.
    void listen() {
        count_ = 0;
        setPostMix_(&HeardFrames::mixed, this);
    }
    // Waits (a bounded time) until `frames` were heard or nothing more comes.
    int waitFor(int frames) {
        for (int i = 0; i < 300 && count_ < frames; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));  // and not more
        return count_;
    }

private:
    static void mixed(void* self, Uint8* stream, int len) {
        const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
        int heard = 0;
        for (int i = 0; i + 1 < len / 2; i += 2) heard += samples[i] != 0 || samples[i + 1] != 0;
        static_cast<HeardFrames*>(self)->count_ += heard;
    }
    std::shared_ptr<fp::platform::SharedLibrary> library_;
    void (*setPostMix_)(void (*)(void*, Uint8*, int), void*) = nullptr;
    std::atomic<int> count_{0};
};

// The player's rule on the program's clock, moved by hand; sounds play in real time on SDL's
// dummy driver.
class QuietDeviceTest : public ::testing::Test {
protected:
    static constexpr int kToneFrames = 4410;  // 0.2 s
    void SetUp() override {
        // Always SDL's dummy driver: a machine with no sound card still runs these, and one
        // with speakers does not play the tone aloud.
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        driverBefore_ = driver ? std::optional<std::string>(driver) : std::nullopt;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        clock().useVirtual(0);
        writeTone(folder_ / "Tone_C.wav", kToneFrames);
        player_ = std::make_unique<MixerSoundPlayer>(folder_.path());
        tone_ = player_->create("Tone_C");
        player_->open();
        if (!player_->hasAudio() || !heard_.available()) GTEST_SKIP() << "no audio device";
        heard_.listen();
    }
    void TearDown() override {
        tone_.reset();
        player_.reset();
        clock().useVirtual(0);
        if (driverBefore_)
            setenv("SDL_AUDIODRIVER", driverBefore_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    static fp::runtime::Clock& clock() { return fp::runtime::Clock::instance(); }
    static double now() { return clock().nowMs(); }
    // Plays the tone whole and lets the quiet time pass: the device closes.
    void playAndFallQuiet() {
        tone_->play();
        ASSERT_EQ(heard_.waitFor(kToneFrames), kToneFrames);
        clock().advance(2 * MixerSoundPlayer::kQuietMs);
        EXPECT_EQ(player_->keep(now(), false), std::numeric_limits<double>::infinity());
        ASSERT_FALSE(player_->deviceOpen());
    }

    std::optional<std::string> driverBefore_;
    TempFolder folder_;
    HeardFrames heard_;
    std::unique_ptr<MixerSoundPlayer> player_;
    std::shared_ptr<fp::platform::SoundPlayer::Sound> tone_;
};

}  // namespace

// A sound still playing keeps the device open past its quiet time (a late start, or a clock
// that ran ahead); once quiet it closes, SDL's audio with it, and the next play opens it again
// and is heard whole.
TEST_F(QuietDeviceTest, ClosesOnlyOnceQuietAndTheNextSoundIsHeardWhole) {
    EXPECT_EQ(player_->keep(now(), false), MixerSoundPlayer::kQuietMs) << "open from the start";
    tone_->play();
    clock().advance(10 * MixerSoundPlayer::kQuietMs);
    EXPECT_EQ(player_->keep(now(), false), now() + MixerSoundPlayer::kQuietMs);
    EXPECT_TRUE(player_->deviceOpen()) << "closed while the tone played";
    EXPECT_EQ(heard_.waitFor(kToneFrames), kToneFrames);
    EXPECT_GT(player_->keep(now(), false), now()) << "quiet for no time yet";

    clock().advance(MixerSoundPlayer::kQuietMs);
    EXPECT_EQ(player_->keep(now(), false), std::numeric_limits<double>::infinity());
    EXPECT_FALSE(player_->deviceOpen());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL's audio thread still runs";

    heard_.listen();
    tone_->play();
    EXPECT_TRUE(player_->deviceOpen());
    EXPECT_EQ(heard_.waitFor(kToneFrames), kToneFrames);
}

// The child's input opens the closed device ahead of the sound it may bring, and keeps it
// open while it goes on.
TEST_F(QuietDeviceTest, InputOpensTheClosedDeviceAndKeepsItOpen) {
    playAndFallQuiet();
    EXPECT_EQ(player_->keep(now(), true), now() + MixerSoundPlayer::kQuietMs);
    EXPECT_TRUE(player_->deviceOpen());
    clock().advance(MixerSoundPlayer::kQuietMs / 2);
    player_->keep(now(), true);
    clock().advance(MixerSoundPlayer::kQuietMs * 3 / 4);
    EXPECT_LT(now(), player_->keep(now(), false));
    EXPECT_TRUE(player_->deviceOpen()) << "closed while the child played";
    clock().advance(MixerSoundPlayer::kQuietMs);
    player_->keep(now(), false);
    EXPECT_FALSE(player_->deviceOpen());
}

// A device gone while closed (unplugged, taken by another program): plays are silent and
// said once, tries are spaced by the quiet time, and the device is used again once it is back.
TEST_F(QuietDeviceTest, ADeviceThatCannotBeOpenedAgainLeavesTheGameSilentUntilItCan) {
    auto log = std::make_shared<LinesGameLog>();
    fp::platform::GameLog::install(log);
    playAndFallQuiet();
    heard_.listen();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    tone_->play();
    EXPECT_FALSE(player_->deviceOpen());
    EXPECT_EQ(player_->keep(now(), true), std::numeric_limits<double>::infinity());
    clock().advance(MixerSoundPlayer::kQuietMs);
    tone_->play();
    EXPECT_FALSE(player_->deviceOpen());
    ASSERT_EQ(log->lines.size(), 1u) << "said once";
    EXPECT_NE(log->lines[0].find("cannot be opened again"), std::string::npos) << log->lines[0];
    EXPECT_EQ(heard_.waitFor(0), 0) << "the tone reached no device";

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    clock().advance(MixerSoundPlayer::kQuietMs);
    heard_.listen();
    tone_->play();
    EXPECT_TRUE(player_->deviceOpen());
    EXPECT_EQ(heard_.waitFor(kToneFrames), kToneFrames);
    EXPECT_EQ(log->lines.size(), 1u);
    fp::platform::GameLog::install(nullptr);
}
