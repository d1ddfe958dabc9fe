#include "runtime/FrameBroadcaster.hpp"

#include <algorithm>

#include "runtime/EventDispatcher.hpp"
#include "runtime/Ticker.hpp"

namespace fp::runtime {

FrameBroadcaster& FrameBroadcaster::instance() {
    return Ticker::instance().frames();
}

void FrameBroadcaster::enroll(EventDispatcher& listener) {
    for (const auto& e : entries_) {
        if (e.object == &listener && !e.life.expired()) return;
    }
    entries_.push_back({&listener, listener.lifeToken()});
}

void FrameBroadcaster::broadcast() {
    if (broadcasting_) return;
    broadcasting_ = true;
    struct Reset {
        FrameBroadcaster* self;
        ~Reset() {
            self->pass_.clear();
            self->broadcasting_ = false;
        }
    } reset{this};
    // Drop the gone and the silent first, then walk a copy: listeners may join or leave.
    std::erase_if(entries_, [](const Entry& e) {
        return e.life.expired() || !e.object->hasEventListener(Event::ENTER_FRAME);
    });
    pass_.assign(entries_.begin(), entries_.end());
    for (const auto& e : pass_) {
        auto life = e.life.lock();
        if (!life) continue;
        auto hold = e.object->weak_from_this().lock();
        e.object->dispatchToSelf(event_);
    }
}

bool FrameBroadcaster::anyListening() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) {
        return !e.life.expired() && e.object->hasEventListener(Event::ENTER_FRAME);
    });
}

void FrameBroadcaster::clear() {
    entries_.clear();
}

}  // namespace fp::runtime
