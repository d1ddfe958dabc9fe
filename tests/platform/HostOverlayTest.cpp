// The host's overlays as the frame's layer: a piece that comes, goes or changes damages its
// own area and no more, and an overlay standing still damages nothing.
#include "platform/HostOverlay.hpp"

#include <gtest/gtest.h>

#include "host/HostFramework.hpp"
#include "host/OverlayPainter.hpp"
#include "runtime/GlobalSlots.hpp"

namespace fp::platform {
namespace {

constexpr int W = 1024, H = 768;

host::HostOptions simulatedAds() {
    host::HostOptions o;
    o.simulatedAds = true;
    return o;
}

bool inside(const render::PixelRect& r, const host::OverlayRect& area) {
    return r.x >= area.x - 2 && r.y >= area.y - 2 && r.x + r.width <= area.x + area.width + 2 &&
           r.y + r.height <= area.y + area.height + 2;
}

TEST(HostOverlay, OnlyWhatChangedInTheHostsOverlaysIsDamaged) {
    double now = 0;
    {
        host::HostFramework host(simulatedAds());
        HostOverlay layer(host, [&now] { return now; }, true);
        std::vector<render::PixelRect> damage;
        const auto update = [&] {
            damage.clear();
            layer.update(W, H, damage);
            return damage;
        };
        EXPECT_TRUE(update().empty()) << "nothing shown";

        host.ads().showVideo(now, runtime::Value{});
        bool wholeScreen = false;
        for (const auto& r : update())
            wholeScreen |= r.x <= 0 && r.y <= 0 && r.x + r.width >= W && r.y + r.height >= H;
        EXPECT_TRUE(wholeScreen) << "the game is dimmed under the card";
        EXPECT_TRUE(update().empty()) << "a card standing still";

        now = 1000;  // the countdown goes from 5 to 4
        const auto counted = update();
        ASSERT_FALSE(counted.empty());
        for (const auto& r : counted)
            EXPECT_TRUE(inside(r, host::OverlayPainter::adCardRect(W, H)))
                << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
    runtime::GlobalSlots::clear(host::HostFramework::SLOT_NAME);
}

}  // namespace
}  // namespace fp::platform
