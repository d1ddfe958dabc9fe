#pragma once
// The running game as the automation server sees it: a session, what it shows, and the
// services to flush at the end.

#include <functional>

#include "platform/GameSession.hpp"
#include "platform/PlatformServices.hpp"
#include "platform/automation/Target.hpp"
#include "render/Image.hpp"

namespace fp::platform::automation {

class GameTarget final : public Target {
public:
    // `frame` draws what the window shows now (the stage and the host's overlays) and
    // returns it.
    using FrameSource = std::function<const render::Image&()>;

    GameTarget(GameSession& session, PlatformServices& services, FrameSource frame)
        : session_(session), services_(services), frame_(std::move(frame)) {}

    void tick() override { session_.tick(); }
    long long ticks() const override { return session_.ticks(); }
    double nowMs() const override { return session_.nowMs(); }
    void pointer(PointerAction action, double x, double y) override;
    void key(runtime::Key key) override { session_.key(key); }
    std::string screen() const override { return services_.currentScreen(); }
    nlohmann::json tree() const override;
    std::string modal() const override;
    void hostMessage(const runtime::Value& message) override {
        session_.host().sendDeviceMessage(message);
    }
    nlohmann::json find(const std::string& name) const override;
    bool pointerArrowShown() const override;
    std::pair<int, int> screenshot(const std::string& path) override;
    void remoteConfig(const runtime::Value& record) override;
    void activate(const runtime::Value& notification) override { session_.activate(notification); }
    runtime::Value kitCall(const std::string& function, const runtime::Value::List& args,
                           const KitCalls::Report& report) override;
    void flush() override { services_.flush(); }

private:
    GameSession& session_;
    PlatformServices& services_;
    FrameSource frame_;
};

}  // namespace fp::platform::automation
