#pragma once
// Touch, pen and mouse on the game's canvas through pointer events, in the canvas's pixels.
// One finger plays, as on the desktop: the first pointer down is followed until it lifts,
// and others are ignored meanwhile. Moves wait and are handed on once, at the latest
// position, before the next tick or press or release.

#include <functional>
#include <optional>

#include "runtime/Stage.hpp"

namespace fp::platform::web {

class WebPointerInput {
public:
    using Deliver = std::function<void(runtime::PointerAction, double x, double y)>;

    // Listens on the page's canvas (id "game") from now on; one at a time.
    explicit WebPointerInput(Deliver deliver);
    ~WebPointerInput();
    WebPointerInput(const WebPointerInput&) = delete;
    WebPointerInput& operator=(const WebPointerInput&) = delete;

    // Hands on the waiting move, if any (before a tick).
    void deliverMove();

    // From the page's listeners.
    void received(runtime::PointerAction action, double x, double y);

private:
    Deliver deliver_;
    struct Move {
        double x;
        double y;
    };
    std::optional<Move> pendingMove_;
};

}  // namespace fp::platform::web
