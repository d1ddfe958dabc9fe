#pragma once
// Words that belong to a drawing (a title, a button's "OK") drawn by the game over it, so that
// they show in the system's language: each label is centred in its box and shrunk to fit
// when the translation is longer than the English. An outline colour draws the words with a
// dark rim, as the artwork's own lettering has. UI thread only.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "render/api/TextMaker.hpp"
#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/Rect.hpp"

namespace fp {

struct ArtLabel {
    std::string_view english = {};  // written with platform::translatable
    runtime::Rect box = {};         // in the drawing's own units
    double size = 32;               // font size in those units
    std::uint32_t rgb = 0x2B2D42;
    std::optional<std::uint32_t> outline = {};  // a rim of this colour around the words
    bool wrapped = false;                       // lines broken at the box's width
};

// Adds each label on top of `drawing`'s children.
void addArtLabels(runtime::DisplayObjectContainer& drawing, std::span<const ArtLabel> labels);

}  // namespace fp
