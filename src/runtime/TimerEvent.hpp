#pragma once
// Sent by a Timer: TIMER on every tick of the timer, TIMER_COMPLETE after its last one.

#include "runtime/Event.hpp"

namespace fp::runtime {

class TimerEvent : public Event {
public:
    static constexpr std::string_view TIMER = "timer";
    static constexpr std::string_view TIMER_COMPLETE = "timerComplete";

    explicit TimerEvent(std::string_view type) : Event(type, false) {}

    std::shared_ptr<Event> clone() const override { return std::make_shared<TimerEvent>(*this); }
};

}  // namespace fp::runtime
