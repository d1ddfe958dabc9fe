#include "platform/automation/Request.hpp"

#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "host/PayloadJson.hpp"

namespace fp::platform::automation {
namespace {

using Json = nlohmann::json;

// A field check failed: the message is the answer's error text.
struct Refusal {
    std::string message;
};

double number(const Json& doc, const char* key, std::optional<double> fallback = {}) {
    auto it = doc.find(key);
    if (it == doc.end()) {
        if (fallback) return *fallback;
        throw Refusal{std::string("missing \"") + key + "\""};
    }
    if (!it->is_number() || !std::isfinite(it->get<double>()))
        throw Refusal{std::string("\"") + key + "\" must be a finite number"};
    return it->get<double>();
}

std::string text(const Json& doc, const char* key) {
    auto it = doc.find(key);
    if (it == doc.end()) throw Refusal{std::string("missing \"") + key + "\""};
    if (!it->is_string() || it->get<std::string>().empty())
        throw Refusal{std::string("\"") + key + "\" must be a non-empty text"};
    return it->get<std::string>();
}

// A whole count from 0 to `high`.
long long count(const Json& doc, const char* key, double fallback, double high) {
    double n = number(doc, key, fallback);
    if (n < 0 || n > high || std::trunc(n) != n)
        throw Refusal{std::string("\"") + key + "\" must be a whole number from 0 to " +
                      std::to_string(static_cast<long long>(high))};
    return static_cast<long long>(n);
}

PointerAction action(const Json& doc) {
    static const std::map<std::string, PointerAction> names = {
        {"down", PointerAction::Down}, {"move", PointerAction::Move}, {"up", PointerAction::Up}};
    auto it = names.find(text(doc, "action"));
    if (it == names.end()) throw Refusal{"\"action\" must be \"down\", \"move\" or \"up\""};
    return it->second;
}

runtime::Key key(const Json& doc) {
    using runtime::Key;
    static const std::map<std::string, Key> names = {
        {"escape", Key::Escape}, {"tab", Key::Tab},     {"back-tab", Key::BackTab},
        {"left", Key::Left},     {"right", Key::Right}, {"up", Key::Up},
        {"down", Key::Down},     {"enter", Key::Enter}, {"space", Key::Space}};
    auto it = names.find(text(doc, "key"));
    if (it == names.end())
        throw Refusal{
            "\"key\" must be \"escape\", \"tab\", \"back-tab\", \"left\", \"right\", \"up\", "
            "\"down\", \"enter\" or \"space\""};
    return it->second;
}

using Reader = std::function<Request(const Json&)>;

const std::map<std::string, Reader>& readers() {
    static const std::map<std::string, Reader> table = {
        {"tick",
         [](const Json& d) -> Request { return TickRequest{count(d, "frames", 1, 10'000'000)}; }},
        {"wait",
         [](const Json& d) -> Request {
             double ms = number(d, "ms");
             if (ms < 0 || ms > 1e9) throw Refusal{"\"ms\" must be from 0 to 1000000000"};
             return WaitRequest{ms};
         }},
        {"pointer",
         [](const Json& d) -> Request {
             return PointerRequest{action(d), number(d, "x"), number(d, "y")};
         }},
        {"click",
         [](const Json& d) -> Request {
             return ClickRequest{number(d, "x"), number(d, "y")};
         }},
        {"key", [](const Json& d) -> Request { return KeyRequest{key(d)}; }},
        {"tree", [](const Json&) -> Request { return TreeRequest{}; }},
        {"find", [](const Json& d) -> Request { return FindRequest{text(d, "name")}; }},
        {"events", [](const Json&) -> Request { return EventsRequest{}; }},
        {"screenshot", [](const Json& d) -> Request { return ScreenshotRequest{text(d, "path")}; }},
        {"remote-config",
         [](const Json& d) -> Request {
             auto it = d.find("record");
             if (it == d.end() || !it->is_object())
                 throw Refusal{"\"record\" must be a JSON object"};
             return RemoteConfigRequest{host::PayloadJson::decode(*it)};
         }},
        {"activate",
         [](const Json& d) -> Request {
             auto it = d.find("notification");
             if (it == d.end() || it->is_null()) return ActivateRequest{};
             if (!it->is_object()) throw Refusal{"\"notification\" must be a JSON object or null"};
             return ActivateRequest{host::PayloadJson::decode(*it)};
         }},
        {"host-message",
         [](const Json& d) -> Request {
             auto it = d.find("message");
             return HostMessageRequest{it == d.end() ? runtime::Value{}
                                                     : host::PayloadJson::decode(*it)};
         }},
        {"kit-call",
         [](const Json& d) -> Request {
             KitCallRequest call{text(d, "function"), {}};
             auto it = d.find("args");
             if (it == d.end()) return call;
             if (!it->is_array()) throw Refusal{"\"args\" must be a JSON array"};
             for (const auto& arg : *it) call.args.push_back(host::PayloadJson::decode(arg));
             return call;
         }},
        {"quit", [](const Json&) -> Request { return QuitRequest{}; }},
    };
    return table;
}

}  // namespace

ParsedRequest parseRequest(std::string_view line) {
    auto doc = Json::parse(line.begin(), line.end(), nullptr, false);
    if (doc.is_discarded()) return {std::nullopt, "not valid JSON"};
    if (!doc.is_object()) return {std::nullopt, "a request must be a JSON object"};
    auto op = doc.find("op");
    if (op == doc.end() || !op->is_string()) return {std::nullopt, "missing \"op\""};
    auto reader = readers().find(op->get<std::string>());
    if (reader == readers().end())
        return {std::nullopt, "unknown op \"" + op->get<std::string>() + "\""};
    try {
        return {reader->second(doc), ""};
    } catch (const Refusal& r) {
        return {std::nullopt, op->get<std::string>() + ": " + r.message};
    }
}

bool runsTicks(const Request& request) {
    return std::holds_alternative<TickRequest>(request) ||
           std::holds_alternative<WaitRequest>(request);
}

}  // namespace fp::platform::automation
