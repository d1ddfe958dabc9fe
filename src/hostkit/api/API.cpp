#include "hostkit/api/API.hpp"

#include "hostkit/api/AdAPI.hpp"
#include "hostkit/api/RuntimeBridgeClock.hpp"

namespace fp {

std::shared_ptr<ApiCore>& API::coreSlot() {
    static std::shared_ptr<ApiCore> core;
    return core;
}

ApiCore& API::core() {
    auto& slot = coreSlot();
    if (!slot) slot = std::make_shared<ApiCore>(std::make_shared<RuntimeBridgeClock>());
    return *slot;
}

void API::registerAPIReadyCallback(const ReadyCallback& callback) {
    core().registerAPIReadyCallback(callback);
}

bool API::isReady() {
    return core().isReady();
}

void API::addAPICallHandler(API_internal::Key, const CallObserver& observer) {
    core().addAPICallHandler(observer);
}

void API::removeAPICallHandler(API_internal::Key, const CallObserver& observer) {
    core().removeAPICallHandler(observer);
}

void API::addAPICall(const std::string& command, const runtime::Value& payload) {
    core().addAPICall(command, payload);
}

runtime::Value API::apiCall(const std::string& command, const runtime::Value& payload) {
    return core().apiCall(command, payload);
}

double API::nowMs() {
    return core().nowMs();
}

void API_internal::resetBridge(std::shared_ptr<BridgeClock> clock) {
    API::coreSlot() = std::make_shared<ApiCore>(std::move(clock));
    AdAPI::resetRunValues();
}

}  // namespace fp
