#include "host/ToastQueue.hpp"

#include <algorithm>
#include <cmath>

namespace fp::host {

namespace {
// A bad or missing duration still shows the message briefly; a huge one is cut to a minute.
constexpr double FALLBACK_MS = 3000;
constexpr double LONGEST_MS = 60000;
}  // namespace

void ToastQueue::add(std::string text, double durationMs, double nowMs) {
    if (!std::isfinite(durationMs) || durationMs <= 0) durationMs = FALLBACK_MS;
    durationMs = std::min(durationMs, LONGEST_MS);
    double start = toasts_.empty() ? nowMs : std::max(nowMs, toasts_.back().endMs);
    toasts_.push_back({std::move(text), start, start + durationMs});
}

std::optional<Toast> ToastQueue::current(double nowMs) {
    while (!toasts_.empty() && toasts_.front().endMs <= nowMs) toasts_.pop_front();
    if (toasts_.empty() || toasts_.front().startMs > nowMs) return std::nullopt;
    return toasts_.front();
}

const Toast* ToastQueue::next(double nowMs) const {
    for (const Toast& t : toasts_)
        if (t.endMs > nowMs) return &t;
    return nullptr;
}

}  // namespace fp::host
