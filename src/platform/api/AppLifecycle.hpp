#pragma once
// The application's lifecycle as the kit sees it: the activation event, sent each time the
// app comes to the foreground (a launch or a return from the background, opened through a
// notification or not). UI thread only: the backend sends it from its event loop.
// Header-only so the kit can listen without linking the platform backend. Until the backend
// installs its own, a built-in signal serves, which the backend (or a test) fires.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "runtime/ServiceSlot.hpp"

namespace fp::platform {

class AppLifecycle : public runtime::ServiceSlot<AppLifecycle> {
public:
    class Signal;
    // Until the backend installs its own: the built-in signal.
    using Fallback = Signal;

    using Listener = std::function<void()>;
    using Subscription = std::uint64_t;

    virtual ~AppLifecycle() = default;

    // `listener` runs at every activation until removed.
    virtual Subscription addActivationListener(Listener listener) = 0;
    virtual void removeActivationListener(Subscription subscription) = 0;
    // Tells every listener that the app came to the foreground. A listener added or removed
    // meanwhile takes effect from the next activation.
    virtual void activate() = 0;
};

class AppLifecycle::Signal final : public AppLifecycle {
public:
    Subscription addActivationListener(Listener listener) override {
        listeners_[++last_] = std::make_shared<Listener>(std::move(listener));
        return last_;
    }
    void removeActivationListener(Subscription subscription) override {
        listeners_.erase(subscription);
    }
    void activate() override {
        std::vector<std::shared_ptr<Listener>> snapshot;
        for (const auto& [id, listener] : listeners_) snapshot.push_back(listener);
        for (const auto& listener : snapshot) (*listener)();
    }

private:
    std::map<Subscription, std::shared_ptr<Listener>> listeners_;
    Subscription last_ = 0;
};

}  // namespace fp::platform
