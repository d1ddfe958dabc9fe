#pragma once
// A drawing that shows a share of itself, `progress` (0..1), whatever draws it. Inside a
// clip the clip's frame sets it: frame k of N shows k/N. Elsewhere it is the value last set.
// What it reports changed is kept until the renderer takes it (PartDamage).

#include <vector>

#include "render/PartDamage.hpp"
#include "runtime/DisplayObject.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Rect.hpp"

namespace fp::render {

class ProgressingObject : public runtime::DisplayObject, public runtime::FrameDrawing {
public:
    double progress() const;
    void setProgress(double progress);  // kept within 0..1; not a number is ignored

    std::string_view kindName() const override { return "Shape"; }
    // Inside a clip: reports only what differs between the share it showed and the new one.
    void clipFrameChanged() override;
    // The damage reported since the last call (PartDamage::take).
    bool takeReportedDamage(std::vector<runtime::Rect>& parts) { return damage_.take(parts); }

    // The strip of a fill `width` x `height` from its left edge that lies between showing
    // share `a` and share `b` (each kept within 0..1).
    static runtime::Rect stripBetween(double width, double height, double a, double b);

protected:
    // What differs on screen between showing share `a` and share `b` (own space).
    virtual runtime::Rect changeBetween(double a, double b) const {
        (void)a, (void)b;
        return contentBounds();
    }
    // Reports that `part` (own space) changed and marks the object; an empty part is none.
    void reportChanged(const runtime::Rect& part);
    void reportChangedWhole();

private:
    PartDamage damage_;
    double progress_ = 0;
    double shownInClip_ = 0;  // the share its clip's frame gave at the last change
};

}  // namespace fp::render
