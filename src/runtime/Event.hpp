#pragma once
// An event: a type, whether it bubbles, and where it is in its dispatch (target, current
// target, phase, whether propagation was stopped). The target pointers are valid while the
// event is being dispatched; the dispatch keeps every object on its path alive.

#include <memory>
#include <string>
#include <string_view>

namespace fp::runtime {

class EventDispatcher;

enum class EventPhase { None, Capturing, AtTarget, Bubbling };

class Event {
public:
    static constexpr std::string_view ADDED = "added";
    static constexpr std::string_view REMOVED = "removed";
    static constexpr std::string_view ADDED_TO_STAGE = "addedToStage";
    static constexpr std::string_view REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr std::string_view ENTER_FRAME = "enterFrame";
    static constexpr std::string_view COMPLETE = "complete";
    static constexpr std::string_view CHANGE = "change";
    static constexpr std::string_view CLOSE = "close";
    static constexpr std::string_view ACTIVATE = "activate";

    explicit Event(std::string_view type, bool bubbles = false) : type_(type), bubbles_(bubbles) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    EventPhase phase() const { return phase_; }
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }

    // Typed views of the targets; none when the object is not a T.
    template <class T>
    T* targetAs() const {
        return dynamic_cast<T*>(target_);
    }
    template <class T>
    T* currentTargetAs() const {
        return dynamic_cast<T*>(currentTarget_);
    }

    // No further objects hear the event; the current object's other listeners still do.
    void stopPropagation() { stopped_ = true; }
    // Nobody else hears the event, not even the current object's remaining listeners.
    void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
    bool propagationStopped() const { return stopped_; }
    bool immediatePropagationStopped() const { return stoppedNow_; }

    // A fresh copy with the same type and data, ready to be dispatched again.
    virtual std::shared_ptr<Event> clone() const {
        return std::make_shared<Event>(type_, bubbles_);
    }

private:
    friend class EventDispatcher;
    // Where an outer dispatch of this same event stood, when a listener sends it again.
    struct Outer {
        bool nested;
        EventDispatcher* target;
        EventDispatcher* currentTarget;
        EventPhase phase;
        bool stopped;
        bool stoppedNow;
    };
    Outer beginDispatch(EventDispatcher* target) {
        Outer outer{phase_ != EventPhase::None, target_, currentTarget_, phase_, stopped_,
                    stoppedNow_};
        target_ = target;
        stopped_ = stoppedNow_ = false;
        return outer;
    }
    // Puts a nested dispatch's outer state back; an outermost one keeps its target only.
    void endDispatch(const Outer& outer) {
        if (outer.nested) {
            target_ = outer.target;
            currentTarget_ = outer.currentTarget;
            phase_ = outer.phase;
            stopped_ = outer.stopped;
            stoppedNow_ = outer.stoppedNow;
        } else {
            currentTarget_ = nullptr;
            phase_ = EventPhase::None;
        }
    }

    std::string type_;
    bool bubbles_;
    EventPhase phase_ = EventPhase::None;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopped_ = false;
    bool stoppedNow_ = false;
};

}  // namespace fp::runtime
