#include "gamekit/modules/ad/ImageAd200x120.hpp"

namespace fp {

ImageAd200x120::ImageAd200x120() : ImageAdBase(200, 120, "200x120", true) {}

}  // namespace fp
