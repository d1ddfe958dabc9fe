#pragma once
// The span in which a renderer reads the display list (a frame, a snapshot, a whole
// drawing). In debug builds a change to how an object looks within it is asserted against:
// the frame being drawn would not show it, and the marks it leaves would be cleared unseen.
// UI thread only.

namespace fp::runtime {

class DrawingScope {
public:
    DrawingScope() { ++depth(); }
    ~DrawingScope() { --depth(); }
    DrawingScope(const DrawingScope&) = delete;
    DrawingScope& operator=(const DrawingScope&) = delete;

    static bool active() { return depth() > 0; }

private:
    static int& depth() {
        static int open = 0;
        return open;
    }
};

}  // namespace fp::runtime
