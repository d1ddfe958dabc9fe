#include "runtime/PointerStandIns.hpp"

#include <algorithm>

#include "runtime/DisplayObject.hpp"
#include "runtime/DisplayObjectContainer.hpp"

namespace fp::runtime {

PointerStandIns& PointerStandIns::instance() {
    static PointerStandIns standIns;
    return standIns;
}

void PointerStandIns::add(DisplayObject& object) {
    for (const auto& e : entries_) {
        if (e.object == &object && !e.life.expired()) return;
    }
    std::erase_if(entries_, [](const Entry& e) { return e.life.expired(); });
    entries_.push_back({&object, object.lifeToken()});
}

bool PointerStandIns::anyShown() {
    std::erase_if(entries_, [](const Entry& e) { return e.life.expired(); });
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) {
        if (!e.object->stage()) return false;
        for (const DisplayObject* o = e.object; o; o = o->parent()) {
            if (!o->visible()) return false;
        }
        return true;
    });
}

}  // namespace fp::runtime
