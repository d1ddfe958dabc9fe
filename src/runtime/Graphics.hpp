#pragma once
// A vector drawing: a list of commands in the owner's space, replayed by the renderer.
// Lines use the current line style; shapes drawn between beginFill() and endFill() are
// filled. Changing the drawing marks its owner changed. clear() keeps the buffer, so
// redrawing the same drawing every frame allocates nothing.

#include <cstdint>
#include <vector>

#include "runtime/Rect.hpp"

namespace fp::runtime {

class DisplayObject;

struct GraphicsCommand {
    enum class Kind { LineStyle, MoveTo, LineTo, BeginFill, EndFill, Rect, RoundRect, Circle };
    Kind kind;
    // LineStyle: thickness (NaN: no line). MoveTo/LineTo: x, y. Rect: x, y, w, h.
    // RoundRect: x, y, w, h, corner ellipse width, height. Circle: x, y, radius.
    double v[6] = {0, 0, 0, 0, 0, 0};
    std::uint32_t color = 0;  // 0xRRGGBB for LineStyle and BeginFill
    double alpha = 1;         // for LineStyle and BeginFill
};

class Graphics {
public:
    explicit Graphics(DisplayObject* owner = nullptr) : owner_(owner) {}
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    void clear();
    // A thickness that is not finite or negative turns lines off.
    void lineStyle(double thickness, std::uint32_t color = 0, double alpha = 1);
    void lineStyle();  // no line
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void beginFill(std::uint32_t color, double alpha = 1);
    void endFill();
    void drawRect(double x, double y, double width, double height);
    // Corners are quarter ellipses `ellipseWidth` by `ellipseHeight` (negative: as wide).
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = -1);
    void drawCircle(double x, double y, double radius);

    const std::vector<GraphicsCommand>& commands() const { return commands_; }
    bool empty() const { return commands_.empty(); }
    // Everything drawn, strokes included (half the thickness beyond the path).
    Rect bounds() const;
    // Goes up on every change.
    std::uint64_t version() const { return version_; }

private:
    void push(const GraphicsCommand& c);
    void include(const Rect& r) const;

    DisplayObject* owner_;
    std::vector<GraphicsCommand> commands_;
    std::uint64_t version_ = 0;
    mutable bool boundsValid_ = true;
    mutable Rect bounds_;
};

}  // namespace fp::runtime
