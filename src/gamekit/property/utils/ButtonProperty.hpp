#pragma once
// Press feedback for a button: a press shrinks the ui to 0.8 of its rest size over 0.2 s and
// plays the click sound; the release, wherever it lands on the stage, grows it back over
// 0.3 s. The rest size is the ui's size at its first press, so layout done after attachment
// counts. Keeps its ui when disposed.

#include <memory>
#include <optional>

#include "gamekit/SoundAssets.hpp"
#include "gamekit/property/core/PropertyBase.hpp"

namespace fp::runtime {
class Stage;
}

namespace fp {

class ButtonProperty : public PropertyBase {
public:
    static constexpr double kPressedScale = 0.8;
    static constexpr double kPressSeconds = 0.2;
    static constexpr double kReleaseSeconds = 0.3;

    // With the default click sound.
    ButtonProperty();
    // With `clickSound`; none plays nothing.
    explicit ButtonProperty(std::shared_ptr<SoundAssets::Sound> clickSound);

    const std::shared_ptr<SoundAssets::Sound>& clickSound() const { return clickSound_; }

protected:
    void init() override;
    void dispose() override;

private:
    void onPress();
    void onRelease();
    void stopAwaitingRelease();

    std::shared_ptr<SoundAssets::Sound> clickSound_;
    std::optional<double> restWidth_, restHeight_;
    std::weak_ptr<runtime::Stage> releaseStage_;  // set while a release is awaited
};

}  // namespace fp
