#pragma once
// Objects that stand in for the system's pointer arrow while they are shown, such as a
// pencil or a brush that follows the pointer: the platform hides the arrow then, and shows
// it again once none is shown (put down, hidden, or gone with its screen). UI thread only.

#include <memory>
#include <vector>

namespace fp::runtime {

class DisplayObject;

class PointerStandIns {
public:
    static PointerStandIns& instance();

    // `object` stands in for the arrow for as long as it lives; a second add does nothing.
    void add(DisplayObject& object);
    // Whether one of them is shown: on a stage, with it and every container above it visible.
    bool anyShown();
    // Forgets everyone (tests).
    void clear() { entries_.clear(); }

private:
    struct Entry {
        DisplayObject* object;
        std::weak_ptr<const void> life;
    };
    std::vector<Entry> entries_;
};

}  // namespace fp::runtime
