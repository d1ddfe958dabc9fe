#pragma once
// Playback of the built-in sounds. Each sound is made once from its asset name and may be
// played any number of times: every play starts from the beginning, and a play while an
// earlier one still sounds overlaps it. UI thread only.
// Header-only so the kit can play sounds without linking the platform backend; the backend
// installs its own player, tests install fakes, and the fallback is silent.

#include <memory>
#include <string>
#include <string_view>

#include "runtime/ServiceSlot.hpp"

namespace fp::platform {

class SoundPlayer : public runtime::ServiceSlot<SoundPlayer> {
public:
    class Silent;
    // Until the backend installs its player (tests install fakes): silence.
    using Fallback = Silent;

    // One playable sound.
    class Sound {
    public:
        virtual ~Sound() = default;
        // Plays the sound once from its start; never fails (a device without audio is silent).
        virtual void play() = 0;
        // The asset the sound was made from, such as "DefaultClickSound_C".
        virtual const std::string& assetName() const = 0;
    };

    virtual ~SoundPlayer() = default;

    // Makes a sound from the built-in asset of that name. May throw when the asset cannot be
    // loaded; never returns none.
    virtual std::shared_ptr<Sound> create(std::string_view assetName) = 0;
};

class SoundPlayer::Silent final : public SoundPlayer {
    class Mute final : public Sound {
    public:
        explicit Mute(std::string_view name) : name_(name) {}
        void play() override {}
        const std::string& assetName() const override { return name_; }

    private:
        std::string name_;
    };

public:
    std::shared_ptr<Sound> create(std::string_view assetName) override {
        return std::make_shared<Mute>(assetName);
    }
};

}  // namespace fp::platform
