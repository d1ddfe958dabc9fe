#pragma once
// The scene the render benchmarks draw: a full-screen SVG background at the design size and
// 20 copies of one SVG sprite in a 5 x 4 grid, each in a holder sprite of its own.

#include <memory>
#include <vector>

#include "render/ArtGraphic.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/Stage.hpp"

namespace fp::render::bench {

inline const char* kBackground =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="768" viewBox="0 0 1024 768">
  <rect width="1024" height="768" fill="#8ED1FC"/>
  <circle cx="880" cy="120" r="70" fill="#FFD23F" stroke="#2B2D42" stroke-width="6"/>
  <path d="M0 560 Q256 480 512 560 T1024 560 V768 H0 Z" fill="#5BD67B" stroke="#2B2D42" stroke-width="6"/>
  <rect x="80" y="80" width="420" height="300" rx="40" fill="#FFF4E0" stroke="#2B2D42" stroke-width="8"/>
  <ellipse cx="290" cy="230" rx="150" ry="110" fill="#FFE0BD" stroke="#2B2D42" stroke-width="6"/>
</svg>)";

inline const char* kSprite =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">
  <circle cx="60" cy="60" r="54" fill="#FF8C42" stroke="#2B2D42" stroke-width="6"/>
  <path d="M45 35 L85 60 L45 85 Z" fill="#FFFFFF" stroke="#2B2D42" stroke-width="4" stroke-linejoin="round"/>
  <ellipse cx="42" cy="36" rx="14" ry="8" fill="#FFFFFF" opacity="0.5"/>
</svg>)";

struct ArtScene {
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>();
    std::vector<std::shared_ptr<runtime::Sprite>> sprites;  // the holders, centred on the art

    ArtScene() {
        stage->setScreenSize(1024, 768);
        stage->addChild(
            std::make_shared<ArtGraphic>(SvgArt::fromText(kBackground, "background.svg")));
        auto sprite = SvgArt::fromText(kSprite, "sprite.svg");
        for (int i = 0; i < 20; ++i) {
            auto holder = stage->addChild(std::make_shared<runtime::Sprite>());
            auto art = holder->addChild(std::make_shared<ArtGraphic>(sprite));
            art->setPosition(-60, -60);
            holder->setPosition(80 + (i % 5) * 200, 120 + (i / 5) * 170);
            sprites.push_back(holder);
        }
    }
};

}  // namespace fp::render::bench
