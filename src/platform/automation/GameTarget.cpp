#include "platform/automation/GameTarget.hpp"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/automation/NodeJson.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "render/Png.hpp"
#include "runtime/PointerStandIns.hpp"

namespace fp::platform::automation {

void GameTarget::pointer(PointerAction action, double x, double y) {
    static constexpr runtime::PointerAction actions[] = {
        runtime::PointerAction::Down, runtime::PointerAction::Move, runtime::PointerAction::Up};
    session_.pointerAtStage(actions[static_cast<int>(action)], x, y);
}

nlohmann::json GameTarget::tree() const {
    return describeNode(session_.stage(), true);
}

std::string GameTarget::modal() const {
    auto& host = session_.host();
    if (host.alerts().current()) return "alert";
    return host.ads().card() ? "ad" : "";
}

nlohmann::json GameTarget::find(const std::string& name) const {
    return findNodes(session_.stage(), name);
}

// The picture replaces only a file or nothing: a rename over a device node, a FIFO or a
// link would replace that instead.
std::pair<int, int> GameTarget::screenshot(const std::string& path) {
    std::error_code ec;
    const auto kind = std::filesystem::symlink_status(path, ec).type();
    using Kind = std::filesystem::file_type;
    if (kind != Kind::not_found && kind != Kind::regular && kind != Kind::none)
        throw std::runtime_error("screenshot: refused " + path + ": not a regular file");
    const render::Image& image = frame_();
    auto bytes = render::encodePng(image);
    if (bytes.empty()) throw std::runtime_error("screenshot: nothing to write");
    try {
        AtomicFile::replace(path, bytes, 0644);
    } catch (const std::system_error& e) {
        throw std::runtime_error("screenshot: cannot write " + path + ": " + e.what());
    }
    return {image.width(), image.height()};
}

bool GameTarget::pointerArrowShown() const {
    return !runtime::PointerStandIns::instance().anyShown();
}

void GameTarget::remoteConfig(const runtime::Value& record) {
    session_.host().deliverRemoteConfig(record);
}

runtime::Value GameTarget::kitCall(const std::string& function, const runtime::Value::List& args,
                                   const KitCalls::Report& report) {
    const KitCalls::Call* call = KitCalls::find(function);
    if (!call) throw std::runtime_error("kit-call: no kit function \"" + function + "\" to call");
    return (*call)(args, report);
}

}  // namespace fp::platform::automation
