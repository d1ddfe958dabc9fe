#include "platform/web/WebTarget.hpp"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/api/AppLifecycle.hpp"
#include "platform/automation/NodeJson.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/web/WebStorage.hpp"
#include "runtime/Clock.hpp"
#include "runtime/PointerStandIns.hpp"
#include "runtime/Ticker.hpp"

namespace fp::platform::web {

void WebTarget::tick() {
    runtime::Ticker::instance().step();
    host_.tick(nowMs());
}

long long WebTarget::ticks() const {
    return static_cast<long long>(runtime::Ticker::instance().tickCount());
}

double WebTarget::nowMs() const {
    return runtime::Clock::instance().nowMs();
}

void WebTarget::pointer(automation::PointerAction action, double x, double y) {
    static constexpr runtime::PointerAction actions[] = {
        runtime::PointerAction::Down, runtime::PointerAction::Move, runtime::PointerAction::Up};
    const auto pointerAction = actions[static_cast<int>(action)];
    const auto screen = stage_->stageToScreen({x, y});
    const int w = static_cast<int>(stage_->screenWidth());
    const int h = static_cast<int>(stage_->screenHeight());
    if (overlayInput_.pointer(host_, pointerAction, screen.x, screen.y, w, h)) return;
    stage_->pointerAtStage(pointerAction, x, y);
}

std::string WebTarget::modal() const {
    if (host_.alerts().current()) return "alert";
    return host_.ads().card() ? "ad" : "";
}

nlohmann::json WebTarget::tree() const {
    return automation::describeNode(*stage_, true);
}

bool WebTarget::pointerArrowShown() const {
    return !runtime::PointerStandIns::instance().anyShown();
}

nlohmann::json WebTarget::find(const std::string& name) const {
    return automation::findNodes(*stage_, name);
}

// The picture replaces only a file or nothing, as on the desktop.
std::pair<int, int> WebTarget::screenshot(const std::string& path) {
    if (!screenshots_)
        throw std::runtime_error("screenshot: this page draws nothing (open it with ?draw)");
    std::error_code ec;
    const auto kind = std::filesystem::symlink_status(path, ec).type();
    using Kind = std::filesystem::file_type;
    if (kind != Kind::not_found && kind != Kind::regular && kind != Kind::none)
        throw std::runtime_error("screenshot: refused " + path + ": not a regular file");
    const Picture picture = screenshots_();
    if (picture.png.empty()) throw std::runtime_error("screenshot: nothing to write");
    try {
        AtomicFile::replace(path, picture.png, 0644);
    } catch (const std::system_error& e) {
        throw std::runtime_error("screenshot: cannot write " + path + ": " + e.what());
    }
    return {picture.width, picture.height};
}

void WebTarget::remoteConfig(const runtime::Value& record) {
    host_.deliverRemoteConfig(record);
}

void WebTarget::activate(const runtime::Value& notification) {
    host_.activate(notification);
    AppLifecycle::current().activate();
}

void WebTarget::hostMessage(const runtime::Value& message) {
    host_.sendDeviceMessage(message);
}

runtime::Value WebTarget::kitCall(const std::string& function, const runtime::Value::List& args,
                                  const KitCalls::Report& report) {
    const KitCalls::Call* call = KitCalls::find(function);
    if (!call) throw std::runtime_error("kit-call: no kit function \"" + function + "\" to call");
    return (*call)(args, report);
}

void WebTarget::flush() {
    WebStorage::persistSoon();
}

}  // namespace fp::platform::web
