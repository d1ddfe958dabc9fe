#pragma once
// Modal presentation of a panel. On attachment it lays a dim layer over the whole stage,
// puts the panel into a wrapper centred on the panel, fits the wrapper to `scaleNum` of the
// design canvas (by width or by height, whichever the panel fills more, then corrected for
// the device's aspect and, where that correction would push it past the stage, shrunk to
// lie within `scaleNum` of both sides), places it at the canvas centre and grows it from
// nothing over 0.6 s. The panel's close event, a click on
// the dim layer (when `removeWhenClickOutside`) or removal through the registry close it:
// it shrinks to 0.3 of its size and fades out over 0.3 s with the dim layer, then leaves the
// stage. From attachment on, the behaviour's ui is the wrapper, not the panel.
//
// Its listeners on the panel and the dim layer, and its closing tween, keep it alive until
// closing has ended.

#include <memory>

#include "gamekit/SoundAssets.hpp"
#include "gamekit/property/core/PropertyBase.hpp"

namespace fp::runtime {
class Event;
class Sprite;
}  // namespace fp::runtime

namespace fp {

class PopupProperty : public PropertyBase {
public:
    static constexpr double kOpenSeconds = 0.6;
    static constexpr double kCloseSeconds = 0.3;
    static constexpr double kClosedScale = 0.3;
    static constexpr double kDimAlpha = 0.4;

    explicit PopupProperty(bool removeWhenClickOutside = false,
                           std::shared_ptr<SoundAssets::Sound> sound = nullptr,
                           double scaleNum = 0.6);

    bool removeWhenClickOutside() const { return removeWhenClickOutside_; }
    double scaleNum() const { return scaleNum_; }
    // The dim layer while the popup is on the stage, else none.
    const std::shared_ptr<runtime::Sprite>& mask() const { return mask_; }
    // Closes the popup on top as a tap beside it would (when its dim layer takes taps), else
    // through its panel's close event. False when no popup is open.
    static bool closeTopmost();
    // The panel that was attached.
    const std::shared_ptr<runtime::InteractiveObject>& panel() const { return panel_; }

protected:
    void init() override;
    void dispose() override;

private:
    void addmask();
    void maskClickHandler();
    void panelCloseHandler();
    void wrapperLeftHandler(runtime::Event& event);
    void stopListening();
    void removeTween();

    bool removeWhenClickOutside_;
    std::shared_ptr<SoundAssets::Sound> sound_;
    double scaleNum_;
    std::shared_ptr<runtime::Sprite> mask_;
    std::shared_ptr<runtime::Sprite> wrapper_;
    std::shared_ptr<runtime::InteractiveObject> panel_;
};

}  // namespace fp
