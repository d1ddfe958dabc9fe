#pragma once
// Where the game announces the screen it shows, so the platform can report it (automation
// records a "screen" event and answers `tree` with it). UI thread only.

#include <memory>
#include <string>
#include <utility>

#include "runtime/ServiceSlot.hpp"

namespace fp::platform {

class IgnoringScreenTracker;

class ScreenTracker : public runtime::ServiceSlot<ScreenTracker> {
public:
    // Until something is installed: every call is ignored.
    using Fallback = IgnoringScreenTracker;

    virtual ~ScreenTracker() = default;

    // The game now shows a new screen of class `className` (such as "SplashScreen").
    virtual void screenShown(const std::string& className) = 0;
};

class IgnoringScreenTracker final : public ScreenTracker {
public:
    void screenShown(const std::string&) override {}
};

}  // namespace fp::platform
