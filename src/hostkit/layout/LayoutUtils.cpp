#include "hostkit/layout/LayoutUtils.hpp"

#include "hostkit/layout/GameInfo.hpp"
#include "runtime/DisplayObject.hpp"

namespace fp {

void LayoutUtils::adjustSize(runtime::DisplayObject& obj) {
    if (GameInfo::stageScaleX > GameInfo::stageScaleY) {
        obj.setWidth(obj.width() * GameInfo::stageScaleY / GameInfo::stageScaleX);
    } else {
        obj.setHeight(obj.height() * GameInfo::stageScaleX / GameInfo::stageScaleY);
    }
}

void LayoutUtils::adjustWidthTo(runtime::DisplayObject& obj, double w) {
    obj.setScale(1);
    obj.setScale(w / obj.width());
    obj.setHeight(obj.height() * GameInfo::stageScaleX / GameInfo::stageScaleY);
}

void LayoutUtils::adjustHeightTo(runtime::DisplayObject& obj, double h) {
    obj.setScale(1);
    obj.setScale(h / obj.height());
    obj.setWidth(obj.width() * GameInfo::stageScaleY / GameInfo::stageScaleX);
}

double LayoutUtils::screenXToStageX(double x) {
    return GameInfo::stageOriginalWidth * (x / GameInfo::screenWidth);
}

double LayoutUtils::screenYToStageY(double y) {
    return GameInfo::stageOriginalHeight * y / GameInfo::screenHeight;
}

double LayoutUtils::screenWidthToStageWidth(double w) {
    return w / GameInfo::screenWidth * GameInfo::stageOriginalWidth;
}

double LayoutUtils::screenHeightToStageHeight(double h) {
    return h / GameInfo::screenHeight * GameInfo::stageOriginalHeight;
}

double LayoutUtils::stageXToScreenX(double x) {
    return x / GameInfo::stageOriginalWidth * GameInfo::screenWidth;
}

double LayoutUtils::stageYToScreenY(double y) {
    return y / GameInfo::stageOriginalHeight * GameInfo::screenHeight;
}

double LayoutUtils::stageWidthToScreenWidth(double w) {
    return w / GameInfo::stageOriginalWidth * GameInfo::screenWidth;
}

double LayoutUtils::stageHeightToScreenHeight(double h) {
    return h / GameInfo::stageOriginalHeight * GameInfo::screenHeight;
}

}  // namespace fp
