#pragma once
// One automation request: a JSON object on one line of standard input. Parsing checks every
// field, so the server only ever sees well-formed requests.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/KeyboardEvent.hpp"
#include "runtime/Value.hpp"

namespace fp::platform::automation {

struct TickRequest {
    long long frames = 1;
};
struct WaitRequest {
    double ms = 0;
};
enum class PointerAction { Down, Move, Up };
struct PointerRequest {
    PointerAction action = PointerAction::Down;
    double x = 0, y = 0;  // stage units
};
struct ClickRequest {
    double x = 0, y = 0;
};
// A key pressed, by its name: "escape", "tab", "back-tab", "left", "right", "up", "down",
// "enter" or "space".
struct KeyRequest {
    runtime::Key key = runtime::Key::Escape;
};
struct TreeRequest {};
struct FindRequest {
    std::string name;
};
struct EventsRequest {};
struct ScreenshotRequest {
    std::string path;
};
struct RemoteConfigRequest {
    runtime::Value record;  // always a record
};
struct ActivateRequest {
    runtime::Value notification;  // a record, or none
};
struct HostMessageRequest {
    runtime::Value message;  // any value, none included
};
// Calls a kit function the game does not call (see platform/api/KitCalls.hpp).
struct KitCallRequest {
    std::string function;
    runtime::Value::List args;
};
struct QuitRequest {};

using Request = std::variant<TickRequest, WaitRequest, PointerRequest, ClickRequest, KeyRequest,
                             TreeRequest,
                             FindRequest, EventsRequest, ScreenshotRequest, RemoteConfigRequest,
                             ActivateRequest, HostMessageRequest, KitCallRequest, QuitRequest>;

struct ParsedRequest {
    std::optional<Request> request;
    std::string error;  // why the line was refused, when there is no request
};

// Parses one line. Never throws.
ParsedRequest parseRequest(std::string_view line);

// Whether answering it runs the game's ticks (tick, wait): a shown window draws after it.
bool runsTicks(const Request& request);

}  // namespace fp::platform::automation
