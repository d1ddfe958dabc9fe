#pragma once
// The host's alerts: cards with a title, a message, a yes button and, when given, a no
// button, shown one at a time in the order asked for. While one shows the game gets no
// pointer input. Choosing a button takes the card down and hands back its handler with the
// answer (true for yes, false for no), for the host to call on the UI thread.

#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "runtime/Value.hpp"

namespace fp::host {

struct Alert {
    std::string title;
    std::string message;
    std::string yesLabel;
    std::optional<std::string> noLabel;
    runtime::Value handler;
};

class AlertQueue {
public:
    void add(Alert alert) { alerts_.push_back(std::move(alert)); }
    // The alert showing, or null.
    const Alert* current() const { return alerts_.empty() ? nullptr : &alerts_.front(); }
    // Answers the alert showing; its handler and the answer (none when nothing showed or
    // it has no handler). "No" on an alert without a no button is not an answer.
    std::optional<std::pair<runtime::Value, bool>> choose(bool yes) {
        if (alerts_.empty() || (!yes && !alerts_.front().noLabel)) return std::nullopt;
        Alert alert = std::move(alerts_.front());
        alerts_.pop_front();
        return std::pair{std::move(alert.handler), yes};
    }

private:
    std::deque<Alert> alerts_;
};

}  // namespace fp::host
