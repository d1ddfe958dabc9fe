#include "platform/web/WebApp.hpp"

#include <emscripten.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/HostFramework.hpp"
#include "host/OverlayInput.hpp"
#include "platform/HostSettings.hpp"
#include "platform/api/AppLifecycle.hpp"
#include "platform/api/GameEntry.hpp"
#include "platform/api/GameLog.hpp"
#include "platform/api/GrownUpConsent.hpp"
#include "platform/api/ScreenTracker.hpp"
#include "platform/automation/EventLog.hpp"
#include "platform/automation/Server.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/web/ShownArt.hpp"
#include "platform/web/WebGrownUpConsent.hpp"
#include "platform/web/WebHostOverlay.hpp"
#include "platform/web/WebKeyInput.hpp"
#include "platform/web/WebPointerInput.hpp"
#include "platform/web/WebServices.hpp"
#include "platform/web/WebStorage.hpp"
#include "platform/web/WebTarget.hpp"
#include "platform/web/canvas/CanvasDrawing.hpp"
#include "platform/web/canvas/CanvasSurface.hpp"
#include "platform/web/render/WebDrawingMaker.hpp"
#include "platform/web/render/WebHitTest.hpp"
#include "platform/web/render/WebRenderer.hpp"
#include "render/ArtworkError.hpp"
#include "render/MemberCheck.hpp"
#include "render/SymbolInstaller.hpp"
#include "render/SymbolLibrary.hpp"
#include "runtime/BoundedFile.hpp"
#include "runtime/Clock.hpp"
#include "runtime/KeyboardFocus.hpp"
#include "runtime/Stage.hpp"
#include "runtime/SymbolRegistry.hpp"
#include "runtime/Ticker.hpp"

namespace fp::platform::web {
namespace {

WebApp* current = nullptr;

// clang-format off
EM_JS(void, fp_page_frame_drawn, (), {
    if (window.facepaint && window.facepaint.drawn) window.facepaint.drawn();
});
// clang-format on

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
    std::unique_ptr<WebKeyInput> keys;
    std::unique_ptr<runtime::KeyboardFocus> focus;
    std::unique_ptr<host::HostFramework> host;
    std::unique_ptr<WebHostOverlay> overlay;
    std::unique_ptr<WebRenderer> renderer;
    host::OverlayInput overlayInput;
};

WebOptions webOptionsFrom(int argc, char** argv) {
    WebOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool valueFollows = i + 1 < argc;
        if (arg == "--automation") options.automation = true;
        if (arg == "--simulate-ads") options.simulateAds = true;
        if (arg == "--draw") options.draw = true;
        if (arg == "--remote-config" && valueFollows) options.remoteConfig = argv[++i];
        if (arg == "--notification" && valueFollows) {
            const char* text = argv[++i];
            char* end = nullptr;
            const long id = std::strtol(text, &end, 10);
            if (end != text && *end == '\0' && id >= 0 && id <= INT_MAX)
                options.notification = static_cast<int>(id);
        }
        if (arg == "--screen" && i + 2 < argc) {
            options.screenWidth = std::max(1, std::atoi(argv[i + 1]));
            options.screenHeight = std::max(1, std::atoi(argv[i + 2]));
            i += 2;
        }
    }
    return options;
}

WebApp::WebApp(WebOptions options)
    : options_(std::move(options)), parts_(std::make_unique<Parts>()) {
    current = this;
}

WebApp::~WebApp() {
    if (current == this) current = nullptr;
    GrownUpConsent::install(nullptr);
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
        std::fprintf(stderr, "facepaint: cannot load the assets: %s: %s\n", descriptorFile.c_str(),
                     descriptor.reason.c_str());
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
        GameLog::current().write(
            "facepaint: no data folder; stored values last for this visit only");
    GrownUpConsent::install(std::make_shared<WebGrownUpConsent>());
    p.stage = std::make_shared<runtime::Stage>();
    p.stage->setScreenSize(options_.screenWidth, options_.screenHeight);
    p.events =
        std::make_shared<automation::EventLog>([] { return runtime::Clock::instance().nowMs(); });
    makeHost();
    p.focus = std::make_unique<runtime::KeyboardFocus>(p.stage);
    p.target = std::make_unique<WebTarget>(p.stage, *p.host, p.overlayInput,
                                           [this](runtime::Key key) { this->key(key); });
    ScreenTracker::install(std::make_shared<TargetScreenTracker>(*p.target));
    if (options_.draw && !startDrawing()) return 1;
    p.server = std::make_unique<automation::Server>(*p.target, p.events);
    // The host's overlays take the pointer first: a modal card keeps it from the game. Under
    // automation a real finger or mouse plays too, as on the desktop.
    p.input =
        std::make_unique<WebPointerInput>([&p](runtime::PointerAction action, double x, double y) {
            const int w = static_cast<int>(p.stage->screenWidth());
            const int h = static_cast<int>(p.stage->screenHeight());
            if (p.overlayInput.pointer(*p.host, action, x, y, w, h)) return;
            p.stage->pointer(action, x, y);
        });
    if (!options_.automation)
        p.keys = std::make_unique<WebKeyInput>([this](runtime::Key key) { this->key(key); });
    if (const auto* entry = GameEntry::find("Main")) (*entry)(EntryArguments{p.stage, false});
    // The first screen's art is asked for now, before the first frame that shows it.
    if (p.renderer && canvas::CanvasDrawing::someUndecoded()) shownArtDecoded(*p.stage);
    nextTickMs_ = clock.nowMs();
    emscripten_set_main_loop_arg(&WebApp::frameThunk, this, 0, false);
    return 0;
}

// The host as the desktop's session sets it up; its files go to the stored values' folder,
// each write copied on to IndexedDB.
void WebApp::makeHost() {
    auto& p = *parts_;
    host::HostOptions h;
    h.automation = options_.automation;
    if (std::filesystem::is_directory(WebStorage::kDataFolder)) h.dataDir = WebStorage::kDataFolder;
    h.remoteConfig = options_.remoteConfig;
    h.launchNotification = options_.notification;
    applyHostSettings(h, options_.simulateAds);
    h.writeFile = [](const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                     unsigned mode) {
        AtomicFile::replace(file, bytes, mode);
        WebStorage::persistSoon();
    };
    h.clock = [] { return runtime::Clock::instance().nowMs(); };
    p.host = std::make_unique<host::HostFramework>(std::move(h));
    if (options_.automation)
        p.host->setEventSink([events = p.events](const nlohmann::json& e) { events->push(e); });
    // A notification opened while the page is open brings it to the front (the notifier did)
    // and is an activation through it.
    p.host->setOpenedHandler([this](const runtime::Value& extraData) {
        if (options_.automation) parts_->events->record("window", {{"action", "raise"}});
        parts_->host->activate(extraData);
        AppLifecycle::current().activate();
    });
    p.overlay = std::make_unique<WebHostOverlay>(*p.host);
}

// The game's symbols with the browser's drawings, checked as the desktop checks them (a
// fault stops the start, named); the canvas renderer draws each frame, and a screenshot is
// its whole redraw of the screen.
bool WebApp::startDrawing() {
    auto& p = *parts_;
    try {
        auto library = std::make_shared<fp::render::SymbolLibrary>();
        library->read(options_.assets);
        fp::render::checkRequiredMembers(*library, runtime::SymbolRegistry::instance());
        fp::render::SymbolInstaller::install(library,
                                             std::make_shared<WebDrawingMaker>(options_.assets));
    } catch (const fp::render::ArtworkError& e) {
        std::fprintf(stderr, "facepaint: %s\n", e.what());
        return false;
    }
    p.renderer = std::make_unique<WebRenderer>();
    fp::render::StageImager::install(std::make_shared<WebStageImager>(*p.renderer));
    WebHitTest::install(*p.stage, p.renderer->artCache());
    p.target->setScreenshots([&p] {
        const int w = static_cast<int>(p.stage->screenWidth());
        const int h = static_cast<int>(p.stage->screenHeight());
        const canvas::CanvasSurface whole = p.renderer->drawWhole(*p.stage, w, h);
        return WebTarget::Picture{whole.png({0, 0, w, h}), w, h};
    });
    return true;
}

// While the page still decodes drawings, a frame that would show one not decoded yet is not
// drawn: the frame before stays until it is, as the desktop's screen waits for art it reads.
void WebApp::draw() {
    auto& p = *parts_;
    if (!p.renderer) return;
    if (!allArtDecoded_) {
        frameHeld_ = false;
        if (!canvas::CanvasDrawing::someUndecoded())
            allArtDecoded_ = true;
        else if (!shownArtDecoded(*p.stage)) {
            frameHeld_ = true;
            return;
        }
    }
    canvas::CanvasSurface screen = canvas::CanvasSurface::screen();
    p.renderer->renderFrame(*p.stage, screen);
    if (!drawnOnce_) {
        drawnOnce_ = true;
        fp_page_frame_drawn();
    }
}

// As on the desktop: the host's card or alert first, then the focus ring, then the game.
void WebApp::key(runtime::Key key) {
    auto& p = *parts_;
    if (host::OverlayInput::key(*p.host, key)) return refreshOverlay();
    if (p.focus->key(key)) return;
    p.stage->dispatchEvent(runtime::KeyboardEvent(runtime::KeyboardEvent::KEY_DOWN, key));
}

void WebApp::refreshOverlay() {
    auto& p = *parts_;
    p.overlay->refresh(runtime::Clock::instance().nowMs(), static_cast<int>(p.stage->screenWidth()),
                       static_cast<int>(p.stage->screenHeight()));
}

void WebApp::frameThunk(void* app) {
    static_cast<WebApp*>(app)->frame();
}

// An error escaping the game's code is reported and the game goes on, as on the desktop.
void WebApp::frame() {
    if (options_.automation) {
        draw();
        return refreshOverlay();
    }
    auto& clock = runtime::Clock::instance();
    auto& ticker = runtime::Ticker::instance();
    const double interval = ticker.frameIntervalMs();
    const double now = clock.nowMs();
    if (now < nextTickMs_) {
        // A frame held for its art is drawn as soon as the art is in, not at the next tick.
        if (frameHeld_) draw();
        return;
    }
    parts_->input->deliverMove();
    try {
        ticker.tick();
        parts_->host->tick(clock.nowMs());
    } catch (const std::exception& e) {
        GameLog::current().write(std::string("error: ").append(e.what()));
    }
    refreshOverlay();
    draw();
    nextTickMs_ += interval;
    // After a stall (a hidden tab), go on from now instead of running the missed ticks.
    if (now - nextTickMs_ > 5 * interval) nextTickMs_ = now + interval;
}

std::string WebApp::automation(const std::string& line) {
    if (line.size() > automation::Server::kMaxLineBytes)
        return automation::Server::refuseLongLine().line;
    // A real move since the last request reaches the game before the next tick, as the
    // loop's frame delivers it before its own.
    parts_->input->deliverMove();
    std::string answer = parts_->server->handle(line).line;
    refreshOverlay();
    return answer;
}

}  // namespace fp::platform::web

// The page's automation channel: one request line in, one answer line out (malloc'd; the
// page frees it).
extern "C" EMSCRIPTEN_KEEPALIVE char* fp_automation(const char* line) {
    auto* app = fp::platform::web::WebApp::running();
    const std::string answer =
        app ? app->automation(line)
            : std::string(R"({"ok":false,"error":"the game is not running"})");
    char* out = static_cast<char*>(std::malloc(answer.size() + 1));
    if (out) std::memcpy(out, answer.c_str(), answer.size() + 1);
    return out;
}
