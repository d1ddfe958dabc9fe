#pragma once
// The running game in the page, as the automation protocol drives it: the same requests
// and answers as the desktop's, the host's overlays taking the pointer first. A screenshot
// is the page renderer's whole redraw as a PNG file in the page's own file system (read it
// with Module.FS.readFile); without the renderer (the page opened without ?draw) it is
// refused with a message saying so.

#include <functional>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/HostFramework.hpp"
#include "host/OverlayInput.hpp"
#include "platform/automation/Target.hpp"
#include "runtime/Stage.hpp"

namespace fp::platform::web {

class WebTarget final : public automation::Target {
public:
    // `key` takes a key through the page's own key path.
    WebTarget(std::shared_ptr<runtime::Stage> stage, host::HostFramework& host,
              host::OverlayInput& overlayInput, std::function<void(runtime::Key)> key)
        : stage_(std::move(stage)),
          host_(host),
          overlayInput_(overlayInput),
          key_(std::move(key)) {}

    void tick() override;
    long long ticks() const override;
    double nowMs() const override;
    void pointer(automation::PointerAction action, double x, double y) override;
    void key(runtime::Key key) override { key_(key); }
    std::string screen() const override { return screen_; }
    nlohmann::json tree() const override;
    bool pointerArrowShown() const override;
    std::string modal() const override;
    nlohmann::json find(const std::string& name) const override;
    std::pair<int, int> screenshot(const std::string& path) override;
    void remoteConfig(const runtime::Value& record) override;
    void activate(const runtime::Value& notification) override;
    void hostMessage(const runtime::Value& message) override;
    runtime::Value kitCall(const std::string& function, const runtime::Value::List& args,
                           const KitCalls::Report& report) override;
    void flush() override;

    // What a screenshot draws: the PNG bytes of the whole screen and its size.
    struct Picture {
        std::vector<std::uint8_t> png;
        int width = 0, height = 0;
    };
    void setScreenshots(std::function<Picture()> draw) { screenshots_ = std::move(draw); }

    // The screen the game last showed (ScreenTracker).
    void setScreen(std::string className) { screen_ = std::move(className); }

private:
    std::shared_ptr<runtime::Stage> stage_;
    host::HostFramework& host_;
    host::OverlayInput& overlayInput_;
    std::function<void(runtime::Key)> key_;
    std::string screen_;
    std::function<Picture()> screenshots_;
};

}  // namespace fp::platform::web
