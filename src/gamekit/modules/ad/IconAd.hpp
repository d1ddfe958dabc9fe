#pragma once
// A 60 x 60 icon slot without a frame that moves on to the next game after every click.

#include <string_view>

#include "gamekit/modules/ad/ImageAdBase.hpp"

namespace fp {

class IconAd : public ImageAdBase {
public:
    IconAd();
    std::string_view className() const override { return "IconAd"; }

protected:
    void onClick() override;
};

}  // namespace fp
