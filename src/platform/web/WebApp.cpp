#include "platform/web/WebApp.hpp"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/api/GameLog.hpp"
#include "platform/api/ScreenTracker.hpp"
#include "platform/automation/EventLog.hpp"
#include "platform/automation/Server.hpp"
#include "platform/web/WebPointerInput.hpp"
#include "platform/web/WebServices.hpp"
#include "platform/web/WebStorage.hpp"
#include "platform/web/WebTarget.hpp"
#include "runtime/BoundedFile.hpp"
#include "runtime/Clock.hpp"
#include "runtime/Stage.hpp"
#include "runtime/Ticker.hpp"

namespace fp::platform::web {
namespace {

WebApp* current = nullptr;

// The screens the game shows, for the automation answers.
class TargetScreenTracker final : public ScreenTracker {
public:
    explicit TargetScreenTracker(WebTarget& target) : target_(target) {}
    void screenShown(const std::string& className) override { target_.setScreen(className); }

private:
    WebTarget& target_;
};

}  // namespace

struct WebApp::Parts {
    std::unique_ptr<WebServices> services;
    std::shared_ptr<runtime::Stage> stage;
    std::unique_ptr<WebTarget> target;
    std::shared_ptr<automation::EventLog> events;
    std::unique_ptr<automation::Server> server;
    std::unique_ptr<WebPointerInput> input;
};

WebApp::WebApp(WebOptions options) : options_(std::move(options)), parts_(std::make_unique<Parts>()) {
    current = this;
}

WebApp::~WebApp() {
    if (current == this) current = nullptr;
    ScreenTracker::install(nullptr);
}

WebApp* WebApp::running() {
    return current;
}

int WebApp::start() {
    constexpr std::size_t kMaxDescriptorBytes = 64 * 1024;
    const auto descriptorFile = options_.assets / "application.xml";
    auto descriptor = runtime::BoundedFile::read(descriptorFile, kMaxDescriptorBytes);
    if (!descriptor.missing && !descriptor.bytes) {
        std::fprintf(stderr, "facepaint: cannot load the assets: %s: %s\n",
                     descriptorFile.c_str(), descriptor.reason.c_str());
        return 1;
    }
    auto& clock = runtime::Clock::instance();
    if (options_.automation)
        clock.useVirtual(0);
    else
        clock.useReal();
    auto& p = *parts_;
    p.services = std::make_unique<WebServices>(options_.assets, descriptor.bytes);
    if (!WebStorage::install(WebStorage::kDataFolder))
        GameLog::current().write("facepaint: no data folder; stored values last for this visit only");
    p.stage = std::make_shared<runtime::Stage>();
    p.stage->setScreenSize(options_.screenWidth, options_.screenHeight);
    p.target = std::make_unique<WebTarget>(p.stage);
    ScreenTracker::install(std::make_shared<TargetScreenTracker>(*p.target));
    p.events = std::make_shared<automation::EventLog>([] { return runtime::Clock::instance().nowMs(); });
    p.server = std::make_unique<automation::Server>(*p.target, p.events);
    if (!options_.automation)
        p.input = std::make_unique<WebPointerInput>(
            [stage = p.stage](runtime::PointerAction action, double x, double y) {
                stage->pointer(action, x, y);
            });
    nextTickMs_ = clock.nowMs();
    emscripten_set_main_loop_arg(&WebApp::frameThunk, this, 0, false);
    return 0;
}

void WebApp::frameThunk(void* app) {
    static_cast<WebApp*>(app)->frame();
}

// An error escaping the game's code is reported and the game goes on, as on the desktop.
void WebApp::frame() {
    if (options_.automation) return;
    auto& clock = runtime::Clock::instance();
    auto& ticker = runtime::Ticker::instance();
    const double interval = ticker.frameIntervalMs();
    const double now = clock.nowMs();
    if (now < nextTickMs_) return;
    parts_->input->deliverMove();
    try {
        ticker.tick();
    } catch (const std::exception& e) {
        GameLog::current().write(std::string("error: ").append(e.what()));
    }
    nextTickMs_ += interval;
    // After a stall (a hidden tab), go on from now instead of running the missed ticks.
    if (now - nextTickMs_ > 5 * interval) nextTickMs_ = now + interval;
}

std::string WebApp::automation(const std::string& line) {
    if (line.size() > automation::Server::kMaxLineBytes)
        return automation::Server::refuseLongLine().line;
    return parts_->server->handle(line).line;
}

}  // namespace fp::platform::web

// The page's automation channel: one request line in, one answer line out (malloc'd; the
// page frees it).
extern "C" EMSCRIPTEN_KEEPALIVE char* fp_automation(const char* line) {
    auto* app = fp::platform::web::WebApp::running();
    const std::string answer =
        app ? app->automation(line) : std::string(R"({"ok":false,"error":"the game is not running"})");
    char* out = static_cast<char*>(std::malloc(answer.size() + 1));
    if (out) std::memcpy(out, answer.c_str(), answer.size() + 1);
    return out;
}
