#pragma once
// The game's built-in short sounds. Each lookup hands out one shared sound object per sound
// (per number for the numbered lookups), made on first request and kept until release().
// UI thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/api/SoundPlayer.hpp"

namespace fp {

class SoundAssets {
public:
    using Sound = platform::SoundPlayer::Sound;

    SoundAssets() = delete;

    // The default press sound of the button and click-sound behaviours; the same object every
    // time. Errors from the player reach the caller.
    static std::shared_ptr<Sound> defaultClickSound();
    // The press sound of the save button; the same object every time.
    static std::shared_ptr<Sound> snapshotSound();
    // Effect sound n (1 to 4); any other number gets effect 1 in a sound object of its own.
    // None when the sound cannot be made; the next request tries again.
    static std::shared_ptr<Sound> getEffectSound(unsigned n = 1);
    // Click sound n (1 to 3); any other number gets click 1, as above.
    static std::shared_ptr<Sound> getClickSound(unsigned n = 1);
    // The painting stage's answers to the child: a dot reached, a brush picked up, a step
    // complete; the same object every time. None when the sound cannot be made.
    static std::shared_ptr<Sound> dotReachedSound();
    static std::shared_ptr<Sound> brushPickUpSound();
    static std::shared_ptr<Sound> stepCompleteSound();

    // True when a built-in asset has that name.
    static bool hasAsset(std::string_view name);

    // Drops every cached sound object; the next lookup makes a new one from the player
    // installed then. For the end of a run and for tests that install another player.
    static void release();

private:
    using Table = std::map<unsigned, std::shared_ptr<Sound>>;
    static std::shared_ptr<Sound> lookup(Table& table, const std::string& stem, unsigned n);

    static std::shared_ptr<Sound> defaultClick_;
    static std::shared_ptr<Sound> snapshot_;
    static std::shared_ptr<Sound> dotReached_;
    static std::shared_ptr<Sound> brushPickUp_;
    static std::shared_ptr<Sound> stepComplete_;
    static Table _effectSounds;
    static Table _clickSounds;
};

}  // namespace fp
