#pragma once
// Sends ENTER_FRAME once per tick to every dispatcher that listens for it, on the stage or
// not, in the order they first started listening. Each hears it at the target phase only.
// Objects join when they gain an ENTER_FRAME listener and leave when they have none left
// or are destroyed; joining during a broadcast counts from the next tick. UI thread only.

#include <memory>
#include <vector>

#include "runtime/Event.hpp"

namespace fp::runtime {

class EventDispatcher;

class FrameBroadcaster {
public:
    // The frame loop's own (Ticker owns it).
    static FrameBroadcaster& instance();

    void enroll(EventDispatcher& listener);
    void broadcast();
    // Whether anyone would hear the next broadcast.
    bool anyListening() const;
    // Forgets everyone (tests).
    void clear();

private:
    struct Entry {
        EventDispatcher* object;
        std::weak_ptr<const void> life;
    };
    std::vector<Entry> entries_;
    std::vector<Entry> pass_;  // reused each tick
    Event event_{Event::ENTER_FRAME};
    bool broadcasting_ = false;
};

}  // namespace fp::runtime
