#include "UI/DelayedStretchCorrection.hpp"

#include "hostkit/layout/LayoutUtils.hpp"
#include "runtime/DisplayObject.hpp"
#include "runtime/Scheduler.hpp"

namespace fp {

void DelayedStretchCorrection::schedule(std::shared_ptr<runtime::DisplayObject> control) {
    if (!control) return;
    runtime::Scheduler::instance().after(
        DELAY_MS, [control = std::move(control)] { LayoutUtils::adjustSize(*control); });
}

}  // namespace fp
