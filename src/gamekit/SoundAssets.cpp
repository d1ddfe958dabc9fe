#include "gamekit/SoundAssets.hpp"

#include <algorithm>
#include <array>

namespace fp {

namespace {

constexpr std::array<std::string_view, 12> kAssets = {
    "DefaultClickSound_C", "SnapshotSound_C",   "EffectSound1_C",     "EffectSound2_C",
    "EffectSound3_C",      "EffectSound4_C",    "ClickSound1_C",      "ClickSound2_C",
    "ClickSound3_C",       "DotReachedSound_C", "BrushPickUpSound_C", "StepCompleteSound_C",
};

std::shared_ptr<SoundAssets::Sound> made(std::shared_ptr<SoundAssets::Sound>& cached,
                                         std::string_view asset) {
    if (cached) return cached;
    try {
        cached = platform::SoundPlayer::current().create(asset);
    } catch (...) {
        // A sound that cannot be made plays nothing; the next request tries again.
    }
    return cached;
}

}  // namespace

std::shared_ptr<SoundAssets::Sound> SoundAssets::defaultClick_;
std::shared_ptr<SoundAssets::Sound> SoundAssets::snapshot_;
std::shared_ptr<SoundAssets::Sound> SoundAssets::dotReached_;
std::shared_ptr<SoundAssets::Sound> SoundAssets::brushPickUp_;
std::shared_ptr<SoundAssets::Sound> SoundAssets::stepComplete_;
SoundAssets::Table SoundAssets::_effectSounds;
SoundAssets::Table SoundAssets::_clickSounds;

bool SoundAssets::hasAsset(std::string_view name) {
    return std::find(kAssets.begin(), kAssets.end(), name) != kAssets.end();
}

void SoundAssets::release() {
    for (auto* cached : {&defaultClick_, &snapshot_, &dotReached_, &brushPickUp_, &stepComplete_})
        cached->reset();
    _effectSounds.clear();
    _clickSounds.clear();
}

std::shared_ptr<SoundAssets::Sound> SoundAssets::defaultClickSound() {
    return made(defaultClick_, "DefaultClickSound_C");
}

std::shared_ptr<SoundAssets::Sound> SoundAssets::snapshotSound() {
    return made(snapshot_, "SnapshotSound_C");
}

std::shared_ptr<SoundAssets::Sound> SoundAssets::dotReachedSound() {
    return made(dotReached_, "DotReachedSound_C");
}

std::shared_ptr<SoundAssets::Sound> SoundAssets::brushPickUpSound() {
    return made(brushPickUp_, "BrushPickUpSound_C");
}

std::shared_ptr<SoundAssets::Sound> SoundAssets::stepCompleteSound() {
    return made(stepComplete_, "StepCompleteSound_C");
}

std::shared_ptr<SoundAssets::Sound> SoundAssets::getEffectSound(unsigned n) {
    return lookup(_effectSounds, "EffectSound", n);
}

std::shared_ptr<SoundAssets::Sound> SoundAssets::getClickSound(unsigned n) {
    return lookup(_clickSounds, "ClickSound", n);
}

std::shared_ptr<SoundAssets::Sound> SoundAssets::lookup(Table& table, const std::string& stem,
                                                        unsigned n) {
    if (auto found = table.find(n); found != table.end()) return found->second;
    try {
        std::string asset = stem + std::to_string(n) + "_C";
        if (!hasAsset(asset)) asset = stem + "1_C";
        auto sound = platform::SoundPlayer::current().create(asset);
        if (!sound) return nullptr;
        table.emplace(n, sound);
        return sound;
    } catch (...) {
        // A sound that cannot be made plays nothing; the next request tries again.
        return nullptr;
    }
}

}  // namespace fp
