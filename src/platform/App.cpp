#include "platform/App.hpp"

#include <cstdio>
#include <iostream>
#include <optional>

#include "platform/DeviceProfile.hpp"
#include "platform/automation/EventLog.hpp"
#include "platform/automation/Server.hpp"
#include "render/ArtworkError.hpp"
#include "render/ArtworkLibrary.hpp"

namespace fp::platform {
namespace {

// Until the runtime drives it: counts ticks on a virtual clock of 30 ticks a second.
class ClockOnlyTarget final : public automation::Target {
public:
    void tick() override { ++ticks_; }
    long long ticks() const override { return ticks_; }
    double nowMs() const override { return static_cast<double>(ticks_) * 1000.0 / 30.0; }
    void pointer(automation::PointerAction, double, double) override {}
    std::string screen() const override { return ""; }
    nlohmann::json tree() const override { return nlohmann::json::object(); }
    nlohmann::json find(const std::string&) const override { return nlohmann::json::array(); }
    std::pair<int, int> screenshot(const std::string&) override {
        throw std::runtime_error("screenshot: nothing is drawn yet");
    }
    void remoteConfig(const runtime::Value&) override {}
    void activate(const runtime::Value&) override {}
    void flush() override {}

private:
    long long ticks_ = 0;
};

}  // namespace

int App::run() {
    std::optional<DeviceProfile> device;
    if (!options_.device.empty()) {
        auto loaded = loadDeviceProfile(options_.device);
        if (!loaded.profile) {
            std::fprintf(stderr, "facepaint: %s\n", loaded.error.c_str());
            return 2;
        }
        device = loaded.profile;
    }
    const std::filesystem::path assets =
        options_.assetsDir.empty() ? builtInAssets_ : std::filesystem::path(options_.assetsDir);
    std::shared_ptr<render::ArtworkLibrary> library;
    try {
        library = render::ArtworkLibrary::load(assets);
    } catch (const render::ArtworkError& e) {
        std::fprintf(stderr, "facepaint: cannot load the assets: %s\n", e.what());
        return 1;
    }
    if (!options_.automation) {
        std::fprintf(stderr, "facepaint: the window is not built yet\n");
        return 0;
    }
    ClockOnlyTarget target;
    auto events = std::make_shared<automation::EventLog>([&] { return target.nowMs(); });
    automation::Server server(target, events);
    server.run(std::cin, std::cout);
    return 0;
}

}  // namespace fp::platform
