#pragma once
// Plays a sound once from its start on every press on the ui. Keeps its ui when disposed.

#include <memory>

#include "gamekit/SoundAssets.hpp"
#include "gamekit/property/core/PropertyBase.hpp"

namespace fp {

class ClickSoundProperty : public PropertyBase {
public:
    // With the default click sound.
    ClickSoundProperty();
    // With `sound`; none plays nothing.
    explicit ClickSoundProperty(std::shared_ptr<SoundAssets::Sound> sound);

    const std::shared_ptr<SoundAssets::Sound>& clickSound() const { return clickSound_; }

protected:
    void init() override;
    void dispose() override;

private:
    void onPress();

    std::shared_ptr<SoundAssets::Sound> clickSound_;
};

}  // namespace fp
