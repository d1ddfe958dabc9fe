#pragma once
// The size of the game's screen in pixels: the design size on the desktop, an emulated
// device's full screen turned the way the application descriptor asks.

#include <optional>
#include <string>

namespace fp::platform {

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The device's full-screen size, landscape (wider than high) unless the descriptor's
// aspect ratio is "portrait"; the order the device reports the two numbers in does not matter.
PixelSize orientedScreen(int reportedWidth, int reportedHeight,
                         const std::optional<std::string>& descriptor);

// `size` scaled down, keeping its proportions, until it fits inside `bounds`; unchanged when
// it fits already or `bounds` is empty.
PixelSize fitInside(PixelSize size, PixelSize bounds);

// A window of the design size as big on a display of `dpi` dots per inch as on a 96 dpi one:
// scaled by dpi / 96 in quarter steps, never below the design size, then fitted inside
// `usable` (the display's usable area; empty: unknown). An unknown density (0 or less)
// counts as 96.
PixelSize densityScaled(PixelSize design, double dpi, PixelSize usable);

}  // namespace fp::platform
