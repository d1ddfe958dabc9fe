#pragma once
// The running game in the page, as the automation protocol drives it: the same requests
// and answers as the desktop's. The host framework's stand-in and screenshots come with
// the page's renderer; until then they are refused with a message saying so.

#include <memory>

#include "platform/automation/Target.hpp"
#include "runtime/Stage.hpp"

namespace fp::platform::web {

class WebTarget final : public automation::Target {
public:
    explicit WebTarget(std::shared_ptr<runtime::Stage> stage) : stage_(std::move(stage)) {}

    void tick() override;
    long long ticks() const override;
    double nowMs() const override;
    void pointer(automation::PointerAction action, double x, double y) override;
    std::string screen() const override { return screen_; }
    nlohmann::json tree() const override;
    bool pointerArrowShown() const override;
    std::string modal() const override { return ""; }
    nlohmann::json find(const std::string& name) const override;
    std::pair<int, int> screenshot(const std::string& path) override;
    void remoteConfig(const runtime::Value& record) override;
    void activate(const runtime::Value& notification) override;
    void hostMessage(const runtime::Value& message) override;
    runtime::Value kitCall(const std::string& function, const runtime::Value::List& args,
                           const KitCalls::Report& report) override;
    void flush() override;

    // The screen the game last showed (ScreenTracker).
    void setScreen(std::string className) { screen_ = std::move(className); }

private:
    std::shared_ptr<runtime::Stage> stage_;
    std::string screen_;
};

}  // namespace fp::platform::web
