#pragma once
// What the automation server drives: the running game, seen from outside.

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/api/KitCalls.hpp"
#include "platform/automation/Request.hpp"
#include "runtime/Value.hpp"

namespace fp::platform::automation {

class Target {
public:
    virtual ~Target() = default;

    // Runs one tick of the game on the virtual clock.
    virtual void tick() = 0;
    virtual long long ticks() const = 0;  // ticks so far
    virtual double nowMs() const = 0;     // virtual time

    // A pointer event at stage point (x, y) through the game's real input path.
    virtual void pointer(PointerAction action, double x, double y) = 0;

    // A key pressed, through the game's real key path.
    virtual void key(runtime::Key key) {
        (void)key;
        throw std::runtime_error("key: this game takes no keys");
    }

    // The current screen's class name (empty before the first).
    virtual std::string screen() const = 0;
    // The stage as a node with "children".
    virtual nlohmann::json tree() const = 0;
    // Whether the system's pointer arrow shows (false while the game draws its own cursor).
    virtual bool pointerArrowShown() const { return true; }
    // What the host shows over the game and keeps input from it: "ad", "alert", or empty.
    virtual std::string modal() const = 0;
    // Every node named `name`, bottom to top, each with its "path".
    virtual nlohmann::json find(const std::string& name) const = 0;

    // Writes what the window shows as PNG and returns {width, height}. Throws
    // std::runtime_error when the file cannot be written.
    virtual std::pair<int, int> screenshot(const std::string& path) = 0;

    virtual void remoteConfig(const runtime::Value& record) = 0;
    // The app comes to the foreground, opened through a notification with this extra data
    // (none: not through a notification).
    virtual void activate(const runtime::Value& notification) = 0;

    // The host sends a device message to the handler the game registered.
    virtual void hostMessage(const runtime::Value& message) = 0;

    // Calls the kit function registered as `function` with `args` and returns its result;
    // `report` hears what a callback it handed over is called with. Throws
    // std::runtime_error for a name not registered, std::invalid_argument for arguments
    // that do not fit.
    virtual runtime::Value kitCall(const std::string& function, const runtime::Value::List& args,
                                   const KitCalls::Report& report) = 0;

    // Flushes storage and gallery writes before the program ends.
    virtual void flush() = 0;
};

}  // namespace fp::platform::automation
