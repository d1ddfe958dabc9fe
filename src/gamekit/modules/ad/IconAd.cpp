#include "gamekit/modules/ad/IconAd.hpp"

namespace fp {

IconAd::IconAd() : ImageAdBase(60, 60, "icon", false) {}

void IconAd::onClick() {
    ImageAdBase::onClick();
    initContent();
}

}  // namespace fp
