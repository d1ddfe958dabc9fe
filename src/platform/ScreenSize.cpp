#include "platform/ScreenSize.hpp"

#include <algorithm>
#include <cmath>

namespace fp::platform {

PixelSize orientedScreen(int reportedWidth, int reportedHeight,
                         const std::optional<std::string>& descriptor) {
    bool portrait = false;
    if (descriptor) {
        const std::string open = "aspectRatio>", close = "</aspectRatio";
        auto start = descriptor->find(open);
        auto end = start == std::string::npos ? start : descriptor->find(close, start);
        if (end != std::string::npos)
            portrait =
                descriptor->substr(start + open.size(), end - start - open.size()) == "portrait";
    }
    int longer = std::max(reportedWidth, reportedHeight);
    int shorter = std::min(reportedWidth, reportedHeight);
    return portrait ? PixelSize{shorter, longer} : PixelSize{longer, shorter};
}

PixelSize fitInside(PixelSize size, PixelSize bounds) {
    if (bounds.width <= 0 || bounds.height <= 0 || size.width <= 0 || size.height <= 0) return size;
    double scale = std::min({1.0, static_cast<double>(bounds.width) / size.width,
                             static_cast<double>(bounds.height) / size.height});
    return {std::max(1, static_cast<int>(std::floor(size.width * scale))),
            std::max(1, static_cast<int>(std::floor(size.height * scale)))};
}

PixelSize densityScaled(PixelSize design, double dpi, PixelSize usable) {
    constexpr double kPlainDpi = 96;
    const double steps = dpi > 0 ? std::round(dpi / kPlainDpi * 4) : 4;
    const double scale = std::max(1.0, steps / 4);
    return fitInside({static_cast<int>(std::lround(design.width * scale)),
                      static_cast<int>(std::lround(design.height * scale))},
                     usable);
}

}  // namespace fp::platform
