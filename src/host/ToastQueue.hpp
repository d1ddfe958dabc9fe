#pragma once
// The host's short on-screen messages: each shows for its own time, one after another.

#include <deque>
#include <optional>
#include <string>

namespace fp::host {

struct Toast {
    std::string text;
    double startMs;
    double endMs;
};

class ToastQueue {
public:
    // Shows `text` for `durationMs` once the toasts before it are over (at once if none).
    void add(std::string text, double durationMs, double nowMs);
    // The toast on screen at `nowMs`, if any; forgets those that are over.
    std::optional<Toast> current(double nowMs);
    // The toast on screen at `nowMs` or the first one after it; null when none is left.
    const Toast* next(double nowMs) const;
    size_t pending() const { return toasts_.size(); }

private:
    std::deque<Toast> toasts_;
};

}  // namespace fp::host
