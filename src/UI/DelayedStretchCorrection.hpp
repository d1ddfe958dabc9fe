#pragma once
// The stretch correction that two controls make 100 ms after they wire themselves. The delay
// holds the control, so one removed meanwhile is still corrected (only its own size changes).

#include <memory>

namespace fp::runtime {
class DisplayObject;
}

namespace fp {

class DelayedStretchCorrection {
public:
    static constexpr double DELAY_MS = 100;

    DelayedStretchCorrection() = delete;

    static void schedule(std::shared_ptr<runtime::DisplayObject> control);
};

}  // namespace fp
