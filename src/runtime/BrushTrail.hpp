#pragma once
// Where a brush has painted one area, in the area's own space: the segments its tip passed
// along, each as wide as the tip's paint, and how far the closing fill of a finished step
// has come. Game code writes it; the area's drawing stamps it into a mask. UI thread only.

#include <cstddef>
#include <vector>

#include "runtime/Point.hpp"
#include "runtime/Rect.hpp"

namespace fp::runtime {

class BrushTrail {
public:
    struct Segment {
        Point from;
        Point to;
        double width = 0;  // diameter of the round brush
    };

    // Segments with a non-finite point or no width are ignored. Returns the area the segment
    // paints (empty when ignored).
    Rect add(const Segment& segment);
    const std::vector<Segment>& segments() const { return segments_; }
    bool empty() const { return segments_.empty() && !(fill_ > 0); }

    // 0 while painting; grows to 1 while the rest of the area fills in after the step.
    double fill() const { return fill_; }
    void setFill(double fill);  // kept within 0..1 and never shrinking; not a number is ignored

    // Where the closing fill spreads from: the last point painted, else none.
    bool hasLastPoint() const { return !segments_.empty(); }
    Point lastPoint() const { return segments_.empty() ? Point{} : segments_.back().to; }

private:
    std::vector<Segment> segments_;
    double fill_ = 0;
};

// A display object whose drawings show the paint of a brush trail.
class PaintedArea {
public:
    virtual ~PaintedArea() = default;
    virtual const BrushTrail& brushTrail() const = 0;
};

// A drawing inside a PaintedArea that shows its trail's paint: told the trail grew, it
// writes the new paint into what it shows, keeping the part that this changed for the renderer.
class TrailDrawing {
public:
    virtual ~TrailDrawing() = default;
    virtual void trailGrew() = 0;
};

class DisplayObjectContainer;

// Tells the drawings of `area` (a PaintedArea) that its trail grew: each TrailDrawing in it
// paints the new part; when the closing fill grew (`fillGrew`) every other child, which
// shows the fill only as a whole, is marked changed.
void tellTrailGrew(DisplayObjectContainer& area, bool fillGrew);

}  // namespace fp::runtime
