#pragma once
// Makes a quick double tap act once. After a tap that changed the screen, a press that comes
// within 500 ms of that tap's release and within 100 stage units of where it was released
// goes nowhere, and neither do its release and click: without this the second tap of a
// pair lands on whatever the new screen has at that spot. Taps elsewhere on the new screen
// work at once. It listens on the stage ahead of everything else. UI thread only.

#include <memory>
#include <optional>

#include "runtime/Point.hpp"
#include "runtime/Trackable.hpp"

namespace fp::runtime {
class MouseEvent;
class Stage;
}  // namespace fp::runtime

namespace fp {

class DoubleTapGuard : public runtime::Trackable {
public:
    static constexpr double kWindowMs = 500;
    static constexpr double kRadius = 100;

    explicit DoubleTapGuard(std::shared_ptr<runtime::Stage> stage);
    ~DoubleTapGuard() override;
    DoubleTapGuard(const DoubleTapGuard&) = delete;
    DoubleTapGuard& operator=(const DoubleTapGuard&) = delete;

    // The screen has just changed: when that came from a tap (its release is the latest
    // pointer action), the spot of its release is guarded for the rest of the window.
    void screenChanged();

private:
    struct Release {
        runtime::Point at;
        double ms = 0;
    };
    void onPress(runtime::MouseEvent& event);
    void onRelease(runtime::MouseEvent& event);
    void onClick(runtime::MouseEvent& event);
    void listen(bool on);
    bool firstHearing(const runtime::MouseEvent& event) const;

    std::weak_ptr<runtime::Stage> stage_;
    std::optional<Release> lastRelease_;
    std::optional<Release> guarded_;
    bool swallowing_ = false;
};

}  // namespace fp
