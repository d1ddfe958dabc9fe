#pragma once
// The camera's answer to a save: a brief white flash over the whole stage that fades out in
// a third of a second and then leaves the stage. It lets every press through, and it is
// shown only after the snapshot is taken, so it is never in the picture. UI thread only.

#include <memory>

#include "runtime/Sprite.hpp"

namespace fp::runtime {
class Stage;
}

namespace fp {

class ScreenFlash {
public:
    static constexpr double kStartAlpha = 0.85;
    static constexpr double kFadeSeconds = 0.35;

    ScreenFlash() = delete;

    // Starts a flash on top of `stage`; a flash still fading there is replaced. Returns it.
    static std::shared_ptr<runtime::Sprite> play(runtime::Stage& stage);
    // Takes a flash still fading off the stage at once (before a new snapshot).
    static void clear();

private:
    static std::weak_ptr<runtime::Sprite> current_;
};

}  // namespace fp
