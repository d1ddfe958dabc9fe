#pragma once
// The host's overlays in the page: the banner, the store logo, an ad card (its close button
// or a video's countdown), an alert with its buttons and the current toast, drawn as page
// elements over the canvas (#host-overlay) with the desktop's places, texts and timing
// (OverlayLayout, the host's queues). A card or an alert lays a dim layer over the whole
// game, so no pointer event of the page reaches the canvas while it is up; the close and
// alert buttons act on their press, as on the desktop. The elements are rebuilt only when
// what shows changed. One at a time; UI thread only.

#include <string>

#include <nlohmann/json.hpp>

#include "host/HostFramework.hpp"

namespace fp::platform::web {

class WebHostOverlay {
public:
    explicit WebHostOverlay(host::HostFramework& host);
    ~WebHostOverlay();
    WebHostOverlay(const WebHostOverlay&) = delete;
    WebHostOverlay& operator=(const WebHostOverlay&) = delete;

    // Shows what the host shows at `nowMs` on a screen of `width` x `height` pixels.
    void refresh(double nowMs, int width, int height);

    // From the page: a button of the overlay was pressed.
    enum class Button { Close = 0, Yes = 1, No = 2 };
    void pressed(Button button);

    static WebHostOverlay* shown();

    // What shows, as the page's script draws it.
    static nlohmann::json describe(host::HostFramework& host, double nowMs, int width, int height);

private:
    host::HostFramework& host_;
    std::string shown_;
    double lastNowMs_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace fp::platform::web
