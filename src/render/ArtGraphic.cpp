#include "render/ArtGraphic.hpp"

#include "render/ArtCache.hpp"
#include "render/FrozenStage.hpp"

namespace fp::render {

runtime::Rect ArtGraphic::contentBounds() const {
    if (!art_) return {};
    return {0, 0, art_->width(), art_->height()};
}

void ArtGraphic::draw(cairo_t* cr, ArtCache& cache, double alpha) const {
    cache.draw(cr, art_, alpha);
}

bool ArtGraphic::paintedAt(runtime::Point local, ArtCache& cache) const {
    return cache.alphaAt(art_, local.x, local.y) > 0;
}

void ArtGraphic::keepArt(ArtCache& cache) const {
    cache.keep(art_.get());
}

bool ArtGraphic::freeze(FrozenStage& into, ArtCache& cache, const cairo_matrix_t& m,
                        double alpha) const {
    return into.addArt(cache, art_, m, alpha);
}

std::uint64_t ArtGraphic::look(ArtCache& cache, const cairo_matrix_t& m, double alpha) const {
    return cache.look(art_, m, alpha);
}

ArtCache::Cover ArtGraphic::cover(ArtCache& cache, const cairo_matrix_t& m, double alpha) const {
    return cache.cover(art_, m, alpha);
}

}  // namespace fp::render
