#include "platform/MixerSoundPlayer.hpp"

#include <SDL.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/api/GameLog.hpp"
#include "platform/storage/support/TempFolder.hpp"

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
