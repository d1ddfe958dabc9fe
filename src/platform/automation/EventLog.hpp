#pragma once
// The outside effects of an automation run, kept in order until the next `events` request.
// Each event is a JSON object with its "kind", its own fields and "ms", the virtual time it
// happened at. UI thread only.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace fp::platform::automation {

class EventLog {
public:
    explicit EventLog(std::function<double()> now) : now_(std::move(now)) {}

    // Records an event of `kind` with `fields` (a JSON object).
    void record(const std::string& kind, nlohmann::json fields = nlohmann::json::object()) {
        fields["kind"] = kind;
        fields["ms"] = now_();
        events_.push_back(std::move(fields));
    }

    // Records an event that comes whole, with its own "kind" and "ms" (the host's).
    void push(nlohmann::json event) { events_.push_back(std::move(event)); }

    // Every event since the last call, oldest first.
    nlohmann::json take() { return std::exchange(events_, nlohmann::json::array()); }

private:
    std::function<double()> now_;
    nlohmann::json events_ = nlohmann::json::array();
};

}  // namespace fp::platform::automation
