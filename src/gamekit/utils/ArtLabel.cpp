#include "gamekit/utils/ArtLabel.hpp"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/api/Translations.hpp"
#include "runtime/Sprite.hpp"

namespace fp {

namespace {

// Where the rim's copies sit, in parts of the font size: eight around, so the rim is even.
constexpr double kRim = 0.08;
constexpr std::array<runtime::Point, 8> kRimOffsets{
    {{-1, -1}, {0, -1.4}, {1, -1}, {-1.4, 0}, {1.4, 0}, {-1, 1}, {0, 1.4}, {1, 1}}};

std::shared_ptr<runtime::DisplayObject> words(const std::string& text, const ArtLabel& label,
                                              std::uint32_t rgb) {
    return render::TextMaker::current().make(text,
                                             {.size = label.size,
                                              .rgb = rgb,
                                              .bold = true,
                                              .wrapWidth = label.wrapped ? label.box.width : 0,
                                              .centred = label.wrapped});
}

std::shared_ptr<runtime::DisplayObject> makeLabel(const ArtLabel& label) {
    const std::string text = platform::tr(label.english);
    auto group = std::make_shared<runtime::Sprite>();
    group->setMouseEnabled(false);
    if (label.outline) {
        const double rim = kRim * label.size;
        for (const auto& offset : kRimOffsets) {
            auto copy = words(text, label, *label.outline);
            copy->setPosition(offset.x * rim / 1.4, offset.y * rim / 1.4);
            group->addChild(copy);
        }
    }
    group->addChild(words(text, label, label.rgb));
    const double width = group->width(), height = group->height();
    if (width <= 0 || height <= 0) return group;
    const double scale = std::min({1.0, label.box.width / width, label.box.height / height});
    group->setScale(scale);
    group->setPosition(label.box.x + (label.box.width - width * scale) / 2,
                       label.box.y + (label.box.height - height * scale) / 2);
    return group;
}

}  // namespace

void addArtLabels(runtime::DisplayObjectContainer& drawing, std::span<const ArtLabel> labels) {
    for (const auto& label : labels) drawing.addChild(makeLabel(label));
}

}  // namespace fp
