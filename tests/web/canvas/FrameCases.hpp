#pragma once
// A stage drawn frame after frame and changed between them, for the renderer's comparison:
// shapes over a background, one moved a little each frame (so it keeps changing and what is
// below it settles into the backdrop), then one in the backdrop moved once (drawn into it in
// place), one hidden, one faded, one taken off the stage, a bitmap whose pixels are changed
// in place, text shown late. The browser draws each frame in
// parts only; its last frame is compared with its own whole drawing and with the desktop's
// whole drawing of the last state (References.cpp). Text is made through TextMaker, so each
// side's own text is drawn.

#include <memory>

#include "CanvasCases.hpp"
#include "render/api/TextMaker.hpp"
#include "runtime/Bitmap.hpp"
#include "runtime/BitmapData.hpp"
#include "runtime/Shape.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/Stage.hpp"

namespace fp::framecases {

// The screen: the stage's 1024 x 768 design stretched unevenly.
inline constexpr int kWidth = 600, kHeight = 400;
// Frames of the moving shape alone, more than an item's restless span, then one change each.
inline constexpr int kMovingSteps = 50;
inline constexpr int kSteps = kMovingSteps + 6;

struct Scene {
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>();
    std::shared_ptr<runtime::Sprite> group = std::make_shared<runtime::Sprite>();
    std::shared_ptr<runtime::Shape> settled, moved, hidden, faded, removed;
    std::shared_ptr<runtime::BitmapData> pixels;
};

inline std::shared_ptr<runtime::Shape> shape(std::size_t which, double x, double y) {
    auto s = std::make_shared<runtime::Shape>();
    canvascases::kShapes.at(which).draw(s->graphics());
    s->setPosition(x, y);
    return s;
}

inline Scene build() {
    Scene s;
    s.stage->setScreenSize(kWidth, kHeight);
    auto back = std::make_shared<runtime::Shape>();
    back->graphics().beginFill(0xCDEAC0);
    back->graphics().drawRect(0, 0, 1024, 768);
    back->graphics().endFill();
    s.stage->addChild(back);
    s.settled = s.stage->addChild(shape(0, 40, 40));
    s.moved = s.stage->addChild(shape(1, 300, 60));
    s.stage->addChild(s.group);
    s.group->setPosition(520, 300);
    s.hidden = s.group->addChild(shape(2, 0, 0));
    s.faded = s.group->addChild(shape(3, 160, 40));
    s.removed = s.stage->addChild(shape(4, 700, 80));
    s.pixels = std::make_shared<runtime::BitmapData>(canvascases::bitmap());
    auto bitmap = s.stage->addChild(std::make_shared<runtime::Bitmap>(s.pixels, true));
    bitmap->setPosition(100, 500);
    bitmap->setScale(2);
    return s;
}

// The change made before frame `step` + 1.
inline void change(Scene& s, int step) {
    if (step < kMovingSteps) return s.moved->setPosition(301 + step, 61 + step);
    switch (step - kMovingSteps) {
        case 0: s.settled->setPosition(60, 50); break;
        case 1: s.hidden->setVisible(false); break;
        case 2: s.faded->setAlpha(0.5); break;
        case 3: s.stage->removeChild(s.removed); break;
        case 4: {
            for (std::uint32_t& p : s.pixels->pixels())
                if ((&p - s.pixels->pixels().data()) % 7 == 0) p = 0xFF2040A0;
            s.pixels->touch();
            break;
        }
        case 5: {
            auto text = render::TextMaker::current().make("Pick a face!", {.size = 60});
            text->setPosition(380, 620);
            s.stage->addChild(text);
            break;
        }
        default: break;
    }
}

}  // namespace fp::framecases
