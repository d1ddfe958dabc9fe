#include "platform/web/WebDeviceFacts.hpp"

#include <emscripten.h>

#include <cmath>

#include "platform/web/BrowserText.hpp"

namespace fp::platform::web {
namespace {

// clang-format off
EM_JS(char*, fp_device_text, (int which), {
    const nav = navigator;
    const data = nav.userAgentData;
    let text = "";
    if (which === 0) {
        // The platform, as the browser names it ("Android", "iOS", "Linux", "Windows", ...)
        text = (data && data.platform) || nav.platform || "";
        if (/iPhone|iPad|iPod/.test(nav.userAgent)) text = "iPhone OS";
        else if (/Android/.test(nav.userAgent)) text = "Android";
    } else if (which === 1) {
        text = nav.vendor || "";
    } else {
        text = nav.language || "en";
    }
    return stringToNewUTF8(text);
});
EM_JS(double, fp_device_number, (int which), {
    const ratio = window.devicePixelRatio || 1;
    if (which === 0) return ratio;
    // Screen sizes in device pixels, as a phone reports its full screen.
    return Math.round((which === 1 ? screen.width : screen.height) * ratio);
});
// clang-format on

}  // namespace

WebDeviceFacts::WebDeviceFacts(std::optional<std::string> descriptor)
    : os_(takeText(fp_device_text(0))),
      manufacturer_(takeText(fp_device_text(1))),
      language_(takeText(fp_device_text(2))),
      dpi_(kCssDpi * fp_device_number(0)),
      width_(static_cast<int>(fp_device_number(1))),
      height_(static_cast<int>(fp_device_number(2))),
      descriptor_(std::move(descriptor)) {
    if (!(dpi_ > 0) || !std::isfinite(dpi_)) dpi_ = kCssDpi;
}

}  // namespace fp::platform::web
