#pragma once
// Layout helpers on GameInfo's measurements. The stage stretches x by stageScaleX and y by
// stageScaleY; the aspect operations undo the larger stretch on one object so that it keeps
// its drawn proportions on screen, and the conversions map screen pixels to stage units and
// back. Sizes are an object's extent in its parent's units, after its scale. Holds no state;
// UI thread only.

namespace fp::runtime {
class DisplayObject;
}

namespace fp {

class LayoutUtils {
public:
    LayoutUtils() = delete;

    // Shrinks the axis the stage stretches more. Applying it twice corrects twice.
    static void adjustSize(runtime::DisplayObject& obj);
    // Scales obj uniformly to width `w` (stage units), then corrects its height for the
    // stage's aspect.
    static void adjustWidthTo(runtime::DisplayObject& obj, double w);
    // Scales obj uniformly to height `h` (stage units), then corrects its width.
    static void adjustHeightTo(runtime::DisplayObject& obj, double h);

    static double screenXToStageX(double x);
    static double screenYToStageY(double y);
    static double screenWidthToStageWidth(double w);
    static double screenHeightToStageHeight(double h);
    static double stageXToScreenX(double x);
    static double stageYToScreenY(double y);
    static double stageWidthToScreenWidth(double w);
    static double stageHeightToScreenHeight(double h);
};

}  // namespace fp
