#pragma once
// One run of the game, apart from how it is shown or driven: the stage stretched over the
// screen, the clock, the desktop host, and the game's entry (or, with none registered, a
// preview of the assets' first symbol). The window loop and the automation server both
// drive a session. UI thread only.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/HostFramework.hpp"
#include "host/OverlayInput.hpp"
#include "platform/CommandLine.hpp"
#include "platform/ScreenSize.hpp"
#include "render/ArtworkLibrary.hpp"
#include "runtime/KeyboardFocus.hpp"
#include "runtime/Stage.hpp"

namespace fp::platform {

struct SessionSetup {
    const Options* options = nullptr;
    std::shared_ptr<const render::ArtworkLibrary> library;
    PixelSize screen;               // the game's screen, pixels
    std::filesystem::path dataDir;  // empty: none could be had
    runtime::Value hostDevice;      // platformID / isAmazon / isTV for the host
    // Receives the host's events (automation runs).
    host::HostFramework::EventSink hostEvents;
};

class GameSession {
public:
    explicit GameSession(const SessionSetup& setup);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Starts the game's entry, or the preview.
    void start();
    // One tick: the runtime's (on the virtual clock, time moves one frame first), then the
    // host's.
    void tick();
    double nowMs() const;
    // When the next tick has something to do, on the session's clock: the runtime's next
    // deadline or the host's (`nowMs` while something runs every tick; infinity when
    // nothing waits). Ticks before then can be left out. Input can bring it forward.
    double nextTickDueMs(double nowMs) const;
    long long ticks() const;
    // Parses drawings of the artwork not parsed yet, one at a time, until the session's clock
    // reaches `untilMs`; false once none is left. Throws render::ArtworkError naming a
    // broken drawing.
    bool readArtUntil(double untilMs);

    // The app comes to the foreground (optionally through a notification's extra data).
    void activate(const runtime::Value& notification);
    // Pointer input: the host's overlays take it first (a modal ad or alert keeps it from
    // the game), then the stage. At screen pixels (the window), or at a stage point
    // (automation).
    void pointer(runtime::PointerAction action, double screenX, double screenY);
    void pointerAtStage(runtime::PointerAction action, double stageX, double stageY);
    // A key: the host's card or alert takes it first (Esc closes it, Enter or Space takes an
    // alert's first answer), then the focus ring (Tab, arrows, Enter, Space), then the game.
    void key(runtime::Key key);
    // The window came to the front by itself (focus), the launch's first time included. The
    // focus that follows our own raise (within a second) is that raise's activation.
    void cameToFront();
    // A shown desktop notification was opened: the window is raised (in automation also a
    // `"window"` event, `"action":"raise"`) and the game activated through its extra data.
    void openedThroughNotification(const runtime::Value& extraData);
    // How to bring the window to the front when a desktop notification is opened.
    void setRaiseWindow(std::function<void()> raise) { raiseWindow_ = std::move(raise); }

    runtime::Stage& stage() { return *stage_; }
    const std::shared_ptr<runtime::Stage>& sharedStage() const { return stage_; }
    host::HostFramework& host() { return *host_; }

    // Whether the game registered its entry (false: the preview runs).
    bool hasGame() const { return hasGame_; }

private:
    void startPreview();

    const Options& options_;
    std::shared_ptr<const render::ArtworkLibrary> library_;
    std::shared_ptr<runtime::Stage> stage_;
    std::unique_ptr<host::HostFramework> host_;
    std::function<void()> raiseWindow_;
    std::optional<std::chrono::steady_clock::time_point> raisedAt_;
    host::HostFramework::EventSink events_;
    host::OverlayInput overlayInput_;
    std::unique_ptr<runtime::KeyboardFocus> focus_;
    bool virtualClock_ = false;
    bool hasGame_ = false;
};

}  // namespace fp::platform
