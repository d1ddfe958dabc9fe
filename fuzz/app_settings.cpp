// The assets' settings.json and the application descriptor (application.xml). None may
// crash; the device record is measured from whatever the descriptor holds.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "hostkit/layout/GameInfo.hpp"
#include "platform/ScreenSize.hpp"
#include "platform/api/AppSettings.hpp"
#include "platform/api/DeviceFacts.hpp"
#include "runtime/Stage.hpp"

namespace {

class FuzzedDevice final : public fp::platform::DeviceFacts {
public:
    explicit FuzzedDevice(std::string descriptor) : descriptor_(std::move(descriptor)) {}
    std::string operatingSystem() const override { return "Linux android"; }
    std::string manufacturer() const override { return "fuzz"; }
    std::string language() const override { return "en-US"; }
    double dpi() const override { return 300; }
    int fullScreenWidth() const override { return 1080; }
    int fullScreenHeight() const override { return 2400; }
    std::optional<std::string> applicationDescriptor() const override { return descriptor_; }

private:
    std::string descriptor_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto settings = fp::platform::AppSettings::fromJson(text);
    (void)settings.text("gamesPortalLink");
    (void)settings.number("frameRate");

    fp::platform::DeviceFacts::install(std::make_shared<FuzzedDevice>(text));
    fp::GameInfo::resetForTests();
    fp::GameInfo::init(std::make_shared<fp::runtime::Stage>(), 1024, 768, false);
    if (!(fp::GameInfo::screenWidth > 0) || !(fp::GameInfo::screenHeight > 0)) std::abort();
    const auto screen = fp::platform::orientedScreen(1080, 2400, text);
    if (screen.width < 1 || screen.height < 1) std::abort();
    fp::platform::DeviceFacts::install(nullptr);
    return 0;
}
