#include "platform/GameSession.hpp"

#include <algorithm>

#include "platform/HostSettings.hpp"
#include "platform/api/AppLifecycle.hpp"
#include "platform/api/AppSettings.hpp"
#include "platform/api/GameEntry.hpp"
#include "platform/api/GameLog.hpp"
#include "platform/automation/NodeJson.hpp"
#include "platform/picture/ShortcutIcon.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "render/ArtworkLoader.hpp"
#include "runtime/Clock.hpp"
#include "runtime/MouseEvent.hpp"
#include "runtime/Ticker.hpp"

namespace fp::platform {

using runtime::Clock;
using runtime::Ticker;

namespace {

host::HostOptions hostOptions(const SessionSetup& s) {
    host::HostOptions h;
    const Options& o = *s.options;
    if (o.hostDelayMs) h.installDelayMs = *o.hostDelayMs;
    h.noHost = o.noHost;
    h.automation = o.automation;
    h.dataDir = s.dataDir;
    h.hostLog = o.hostLog;
    h.remoteConfig = o.remoteConfig;
    h.deviceProfile = s.hostDevice;
    h.applicationsDir = o.applicationsDir;
    h.launchNotification = o.notification;
    h.desktopInAutomation = o.show;
    h.videoAds = !o.noVideoAds;
    applyHostSettings(h, o.simulateAds);
    h.writeFile = [](const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                     unsigned mode) { AtomicFile::replace(file, bytes, mode); };
    h.encodeIcon = &ShortcutIcon::png;
    return h;
}

}  // namespace

GameSession::GameSession(const SessionSetup& setup)
    : options_(*setup.options),
      library_(setup.library),
      stage_(std::make_shared<runtime::Stage>()),
      virtualClock_(setup.options->automation) {
    if (virtualClock_)
        Clock::instance().useVirtual(0);
    else
        Clock::instance().useReal();
    stage_->setScreenSize(setup.screen.width, setup.screen.height);
    focus_ = std::make_unique<runtime::KeyboardFocus>(stage_);
    stage_->setTapToHold(options_.tapToHold ||
                         AppSettings::current().flag("tapToHold").value_or(false));
    host_ = std::make_unique<host::HostFramework>(hostOptions(setup));
    events_ = setup.hostEvents;
    if (events_) host_->setEventSink(events_);
    host_->setOpenedHandler(
        [this](const runtime::Value& extraData) { openedThroughNotification(extraData); });
}

GameSession::~GameSession() {
    focus_.reset();
    host_.reset();
    stage_->removeChildren();
}

void GameSession::start() {
    if (const auto* entry = GameEntry::find("Main")) {
        hasGame_ = true;
        (*entry)(EntryArguments{stage_, options_.debug});
    }
    // Assets that are not the game's (an artist's folder, a test fixture) leave the stage
    // empty: show them instead.
    if (stage_->numChildren() == 0) startPreview();
}

// The assets' first symbol alone on the stage, for artists and tests. Every click
// is logged with the path of what it hit.
void GameSession::startPreview() {
    if (library_ && !library_->symbols().empty()) {
        const std::string& name = library_->symbols().front().name;
        if (auto first = render::ArtworkLoader::instantiate(name)) {
            first->setName(name);
            stage_->addChild(first);
        }
    }
    stage_->addEventListener(runtime::MouseEvent::CLICK, [](runtime::Event& e) {
        auto* target = e.targetAs<runtime::DisplayObject>();
        if (!target || target->asStage()) return;
        GameLog::current().write(std::string("click ").append(automation::nodePath(*target)));
    });
}

void GameSession::tick() {
    if (virtualClock_)
        Ticker::instance().step();
    else
        Ticker::instance().tick();
    host_->tick(nowMs());
}

double GameSession::nowMs() const {
    return Clock::instance().nowMs();
}

double GameSession::nextTickDueMs(double nowMs) const {
    return std::min(Ticker::instance().nextDueMs(nowMs), host_->nextDueMs(nowMs));
}

bool GameSession::readArtUntil(double untilMs) {
    if (!library_) return false;
    do {
        if (!library_->readNextArt()) return false;
    } while (nowMs() < untilMs);
    return true;
}

long long GameSession::ticks() const {
    return static_cast<long long>(Ticker::instance().tickCount());
}

void GameSession::activate(const runtime::Value& notification) {
    host_->activate(notification);
    AppLifecycle::current().activate();
}

void GameSession::pointer(runtime::PointerAction action, double screenX, double screenY) {
    const int w = static_cast<int>(stage_->screenWidth());
    const int h = static_cast<int>(stage_->screenHeight());
    if (overlayInput_.pointer(*host_, action, screenX, screenY, w, h)) return;
    stage_->pointer(action, screenX, screenY);
}

void GameSession::key(runtime::Key key) {
    if (host::OverlayInput::key(*host_, key)) return;
    if (focus_->key(key)) return;
    stage_->dispatchEvent(runtime::KeyboardEvent(runtime::KeyboardEvent::KEY_DOWN, key));
}

void GameSession::pointerAtStage(runtime::PointerAction action, double stageX, double stageY) {
    const auto screen = stage_->stageToScreen({stageX, stageY});
    const int w = static_cast<int>(stage_->screenWidth());
    const int h = static_cast<int>(stage_->screenHeight());
    if (overlayInput_.pointer(*host_, action, screen.x, screen.y, w, h)) return;
    stage_->pointerAtStage(action, stageX, stageY);
}

void GameSession::openedThroughNotification(const runtime::Value& extraData) {
    if (events_) events_({{"kind", "window"}, {"action", "raise"}, {"ms", nowMs()}});
    if (raiseWindow_) {
        raiseWindow_();
        raisedAt_ = std::chrono::steady_clock::now();
    }
    activate(extraData);
}

void GameSession::cameToFront() {
    // The raise's own focus must not count as a plain return, which would drop the
    // notification's data before the game asks for it.
    constexpr auto kRaiseFocusWithin = std::chrono::seconds(1);
    const bool fromRaise =
        raisedAt_ && std::chrono::steady_clock::now() - *raisedAt_ < kRaiseFocusWithin;
    raisedAt_.reset();
    if (fromRaise) return;
    host_->cameToFront();
    AppLifecycle::current().activate();
}

}  // namespace fp::platform
