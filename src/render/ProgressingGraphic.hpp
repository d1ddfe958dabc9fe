#pragma once
// A drawing that shows a share of itself (ProgressingObject), drawn with cairo.

#include "render/Drawable.hpp"
#include "render/ProgressingObject.hpp"

namespace fp::render {

class ProgressingGraphic : public ProgressingObject, public Drawable {
public:
    bool takeDamage(std::vector<runtime::Rect>& parts) override {
        return takeReportedDamage(parts);
    }
};

}  // namespace fp::render
