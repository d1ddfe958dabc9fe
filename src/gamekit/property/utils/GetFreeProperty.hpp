#pragma once
// The behaviour behind an ad-unlock badge. While it stands it takes the press, release and
// click of its ui (or, with interceptStage, those landing inside the ui's bounding box, heard
// on the stage) ahead of every other listener and stops them. The first press asks the host
// for an embedded UI ad, hides the badge and lets go of the ui, so the release and click of
// that same touch reach the ui's own listeners. The host command "QUORREL_NO_MORE_ADS", or
// the no-more-ads flag already set at attachment, ends it the same way without an ad.
//
// The bridge observer keeps the behaviour alive until dispose() removes it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamekit/property/core/PropertyBase.hpp"
#include "hostkit/api/API.hpp"
#include "hostkit/api/API_internal.hpp"

namespace fp::runtime {
class DisplayObject;
class MouseEvent;
}  // namespace fp::runtime

namespace fp {

class GetFreeProperty : public PropertyBase, private API_internal {
public:
    explicit GetFreeProperty(std::shared_ptr<runtime::DisplayObject> getFreeUI = nullptr,
                             std::optional<std::string> id = std::nullopt,
                             bool interceptStage = false);

    // The ids of the badges used in this run, in order; never cleared.
    static inline std::vector<std::string> hasShownAdIDs;

protected:
    void init() override;
    void dispose() override;

private:
    void uiMouseEventsHandler(runtime::MouseEvent& event);
    void videoAdCompleteCallback();
    void apiCallHandler(const std::string& command);
    void hideBadge();

    std::shared_ptr<runtime::DisplayObject> getFreeUI_;
    std::optional<std::string> id_;
    bool interceptStage_;
    std::weak_ptr<runtime::EventDispatcher> listenedOn_;
    // The bridge holds the observer and the observer holds this behaviour; holding it back
    // weakly keeps that from becoming a cycle once the bridge lets go.
    std::weak_ptr<const std::function<void(const std::string&)>> observer_;
};

}  // namespace fp
