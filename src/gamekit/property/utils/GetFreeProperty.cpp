#include "gamekit/property/utils/GetFreeProperty.hpp"

#include <array>
#include <limits>
#include <string_view>

#include "hostkit/api/AdAPI.hpp"
#include "hostkit/layout/GameInfo.hpp"
#include "runtime/MouseEvent.hpp"
#include "runtime/Stage.hpp"

namespace fp {

namespace {

constexpr std::array<std::string_view, 3> kTakenEvents = {
    runtime::MouseEvent::MOUSE_DOWN, runtime::MouseEvent::MOUSE_UP, runtime::MouseEvent::CLICK};
// Ahead of every other listener on the same object.
constexpr int kFirst = std::numeric_limits<int>::max();
constexpr std::string_view kNoMoreAds = "QUORREL_NO_MORE_ADS";

}  // namespace

GetFreeProperty::GetFreeProperty(std::shared_ptr<runtime::DisplayObject> getFreeUI,
                                 std::optional<std::string> id, bool interceptStage)
    : getFreeUI_(std::move(getFreeUI)), id_(std::move(id)), interceptStage_(interceptStage) {}

void GetFreeProperty::init() {
    std::shared_ptr<runtime::EventDispatcher> target;
    if (interceptStage_) {
        target = GameInfo::stage;
    } else {
        target = _ui;
    }
    if (target) {
        for (auto type : kTakenEvents) {
            target->addEventListener(type, this, &GetFreeProperty::uiMouseEventsHandler, kFirst);
        }
    }
    listenedOn_ = target;

    if (AdAPI::noMoreAdsIsSet()) {
        hideBadge();
        dispose();
        return;
    }
    auto self = std::static_pointer_cast<GetFreeProperty>(shared_from_this());
    auto observer = std::make_shared<const std::function<void(const std::string&)>>(
        [self](const std::string& command) { self->apiCallHandler(command); });
    observer_ = observer;
    API::addAPICallHandler(apiInternalKey(), observer);
}

void GetFreeProperty::uiMouseEventsHandler(runtime::MouseEvent& event) {
    if (!_ui) return;
    if (interceptStage_ && !_ui->hitTestPoint(event.stageX, event.stageY)) return;
    event.stopImmediatePropagation();
    if (event.type() != runtime::MouseEvent::MOUSE_DOWN) return;

    auto self = std::static_pointer_cast<GetFreeProperty>(shared_from_this());
    runtime::Value done = runtime::Value::Callback([self](const runtime::Value::List&) {
        self->videoAdCompleteCallback();
        return runtime::Value();
    });
    // Interval 0: the ad module's spacing never holds this request back.
    AdAPI::showEmbedUIAd(0, done);
    videoAdCompleteCallback();
}

void GetFreeProperty::videoAdCompleteCallback() {
    hideBadge();
    if (id_) hasShownAdIDs.push_back(*id_);
    dispose();
}

void GetFreeProperty::apiCallHandler(const std::string& command) {
    if (command != kNoMoreAds) return;
    auto running = observer_.lock();  // dispose() lets go of the observer calling us
    hideBadge();
    dispose();
}

void GetFreeProperty::hideBadge() {
    if (getFreeUI_) getFreeUI_->setVisible(false);
}

void GetFreeProperty::dispose() {
    if (!_ui) return;
    if (auto observer = observer_.lock()) API::removeAPICallHandler(apiInternalKey(), observer);
    observer_.reset();
    if (auto target = listenedOn_.lock()) {
        for (auto type : kTakenEvents) {
            target->removeEventListener(type, this, &GetFreeProperty::uiMouseEventsHandler);
        }
    }
    listenedOn_.reset();
    _ui.reset();
}

}  // namespace fp
