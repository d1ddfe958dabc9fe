#pragma once
// What the browser's drawing is compared on, the same for the desktop's reference writer
// (References.cpp, cairo, librsvg and pango through the game's render code) and the page's
// probe (CanvasProbe.cpp, the canvas): the five device profiles' stretches, a few vector
// shapes, the text styles the game uses, stamped strokes with a closing fill, and a bitmap.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "render/api/TextMaker.hpp"
#include "runtime/BitmapData.hpp"
#include "runtime/Graphics.hpp"
#include "runtime/Point.hpp"

namespace fp::canvascases {

// The device profiles' screens, landscape, as the stage is stretched over them from its
// 1024 x 768 design.
struct Profile {
    std::string_view name;
    int width, height;
    double scaleX() const { return width / 1024.0; }
    double scaleY() const { return height / 768.0; }
};
inline constexpr std::array<Profile, 5> kProfiles{{{"android-phone", 2400, 1080},
                                                   {"android-tablet", 2560, 1600},
                                                   {"amazon-tablet", 1920, 1200},
                                                   {"iphone", 2532, 1170},
                                                   {"ipad", 2360, 1640}}};
// The shapes, text and strokes are drawn at the iPad's stretch (x and y apart).
inline constexpr Profile kShown = kProfiles[4];

// A vector shape and the box (units) it is drawn in.
struct Shape {
    std::string_view name;
    double width, height;
    void (*draw)(runtime::Graphics& g);
};
inline const std::array<Shape, 5> kShapes{{
    {"framed-rect", 200, 150,
     [](runtime::Graphics& g) {
         g.lineStyle(6, 0x2B2D42);
         g.beginFill(0xFF9F1C);
         g.drawRect(20, 20, 160, 110);
         g.endFill();
     }},
    {"round-rects", 200, 150,
     [](runtime::Graphics& g) {
         g.beginFill(0x3A86FF, 0.6);
         g.drawRoundRect(10, 10, 180, 60, 40);
         g.endFill();
         g.lineStyle(3, 0xFF006E, 0.8);
         g.drawRoundRect(30, 80, 140, 60, 50, 20);
     }},
    {"ring-and-hairline", 200, 150,
     [](runtime::Graphics& g) {
         g.lineStyle(0, 0x000000);
         g.beginFill(0x8338EC);
         g.drawCircle(100, 75, 60);
         g.drawCircle(100, 75, 30);  // even-odd: a hole
         g.endFill();
     }},
    {"zigzag", 200, 150,
     [](runtime::Graphics& g) {
         g.lineStyle(12, 0x06D6A0);
         g.moveTo(20, 120);
         g.lineTo(60, 30);
         g.lineTo(100, 120);
         g.lineTo(140, 30);
         g.lineTo(180, 120);
     }},
    {"unmoved-line-and-fill", 200, 150,
     [](runtime::Graphics& g) {
         g.lineStyle(8, 0xEF476F);
         g.lineTo(150, 100);  // from the origin
         g.lineStyle();
         g.beginFill(0xFFD166, 0.5);
         g.moveTo(100, 20);
         g.lineTo(190, 140);
         g.lineTo(10, 140);
         g.endFill();
     }},
}};

// Text as the game sets it, drawn at (kTextMargin, kTextMargin) in a box of these units.
struct Text {
    std::string_view name, text;
    render::TextStyle style;
    double width, height;
};
inline constexpr double kTextMargin = 4;
inline const std::array<Text, 11> kTexts{{
    {"help-title", "How to play", {.size = 64, .rgb = 0xFFFFFF}, 440, 90},
    {"help-step", "Join the dots", {.size = 34}, 260, 50},
    {"levels-title", "Pick a face!", {.size = 60, .rgb = 0xFFFFFF}, 400, 85},
    {"badge", "FREE", {.size = 30, .rgb = 0xFFFFFF}, 110, 45},
    {"alert-wrapped",
     "Add our free games to the home screen?",
     {.size = 30, .wrapWidth = 400, .centred = true},
     410,
     120},
    {"gate-prompt", "Ask a grown-up", {.size = 76, .rgb = 0x2B2D42}, 690, 100},
    {"gate-question",
     "What is seven plus five?",
     {.size = 92, .rgb = 0x3A86FF, .wrapWidth = 560},
     570,
     340},
    {"regular", "Saved to your pictures", {.size = 28, .bold = false}, 340, 45},
    {"french", "Demande à un adulte", {.size = 40, .rgb = 0xFFFFFF}, 440, 60},
    {"accents-combined", "Cafe\u0301 cre\u0300me", {.size = 40}, 300, 60},
    {"chinese", "请问家长", {.size = 40, .rgb = 0xFFFFFF}, 200, 60},
}};

// Strokes of a soft brush over a drawing, then the closing fill spread from one point to each
// of `fills` in turn (each after the first grows a ring round what is painted).
struct Segment {
    runtime::Point from, to;
    double width;
};
struct Reveal {
    std::string_view name, drawing;  // drawing: below the assets folder
    std::vector<Segment> segments;
    runtime::Point fillCentre;
    std::vector<double> fills;
};
inline const std::array<Reveal, 3> kReveals{{
    {"tiger-strokes",
     "art/faces/tiger/face.svg",
     {{{60, 120}, {420, 140}, 70},
      {{420, 140}, {380, 300}, 70},
      {{380, 300}, {80, 320}, 70},
      {{240, 420}, {240, 420}, 90}},
     {0, 0},
     {}},
    {"cat-strokes-and-fills",
     "art/faces/cat/face.svg",
     {{{40, 100}, {400, 100}, 60}, {{60, 200}, {300, 240}, 60}},
     {300, 240},
     {0.3, 0.45}},
    {"butterfly-filled-whole",
     "art/faces/butterfly/face.svg",
     {{{100, 100}, {200, 150}, 50}},
     {90, 80},
     {0.5, 1}},
}};

// A bitmap with soft colour and alpha (premultiplied), shown scaled and copied.
inline runtime::BitmapData bitmap() {
    constexpr int kWidth = 64, kHeight = 48;
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t a = 255 - static_cast<std::uint32_t>(y * 3);
            const std::uint32_t r = static_cast<std::uint32_t>(x * 4) * a / 255;
            const std::uint32_t g =
                static_cast<std::uint32_t>((x + y) % 16 < 8 ? 200 : 40) * a / 255;
            const std::uint32_t b = static_cast<std::uint32_t>(y * 5) * a / 255;
            pixels[static_cast<std::size_t>(y * kWidth + x)] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    return runtime::BitmapData(kWidth, kHeight, std::move(pixels));
}
// The bitmap's placements: scaled by (2.3, 1.7) from (5, 3), and copied whole at (7, 9).
struct BitmapShown {
    std::string_view name;
    double a, d, tx, ty;
};
inline constexpr std::array<BitmapShown, 2> kBitmapShown{
    {{"bitmap-scaled", 2.3, 1.7, 5, 3}, {"bitmap-copied", 1, 1, 7, 9}}};
inline constexpr int kBitmapBoxWidth = 160, kBitmapBoxHeight = 100;

}  // namespace fp::canvascases
