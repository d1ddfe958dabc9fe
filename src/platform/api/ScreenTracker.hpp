#pragma once
// Where the game announces the screen it shows, so the platform can report it (automation
// records a "screen" event and answers `tree` with it). UI thread only.

#include <memory>
#include <string>
#include <utility>

namespace fp::platform {

class ScreenTracker {
public:
    virtual ~ScreenTracker() = default;

    // The game now shows a new screen of class `className` (such as "SplashScreen").
    virtual void screenShown(const std::string& className) = 0;

    static ScreenTracker& current() { return *slot(); }
    // Installs `tracker` (none restores the default, which ignores every call) and returns
    // the previous one.
    static std::shared_ptr<ScreenTracker> install(std::shared_ptr<ScreenTracker> tracker);

private:
    static std::shared_ptr<ScreenTracker>& slot();
};

class IgnoringScreenTracker final : public ScreenTracker {
public:
    void screenShown(const std::string&) override {}
};

inline std::shared_ptr<ScreenTracker>& ScreenTracker::slot() {
    static std::shared_ptr<ScreenTracker> installed = std::make_shared<IgnoringScreenTracker>();
    return installed;
}

inline std::shared_ptr<ScreenTracker> ScreenTracker::install(
    std::shared_ptr<ScreenTracker> tracker) {
    if (!tracker) tracker = std::make_shared<IgnoringScreenTracker>();
    return std::exchange(slot(), std::move(tracker));
}

}  // namespace fp::platform
