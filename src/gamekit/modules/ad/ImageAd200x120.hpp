#pragma once
// A 200 x 120 picture slot in a grey frame; it keeps its first game.

#include <string_view>

#include "gamekit/modules/ad/ImageAdBase.hpp"

namespace fp {

class ImageAd200x120 : public ImageAdBase {
public:
    ImageAd200x120();
    std::string_view className() const override { return "ImageAd200x120"; }
};

}  // namespace fp
