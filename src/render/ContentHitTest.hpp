#pragma once
// Pointer targeting by what is painted: fills the stage's content hit test so a point
// counts for an object only where its own drawing is painted (alpha above zero in the
// cached raster of SVG art; filled areas and lines of vector layers). Bitmaps count over
// their whole rectangle. UI thread only.

#include <memory>

#include "render/ArtCache.hpp"
#include "runtime/Stage.hpp"

namespace fp::render {

class ContentHitTest {
public:
    // Installs the test on `stage`; it keeps `cache` alive.
    static void install(runtime::Stage& stage, std::shared_ptr<ArtCache> cache);
    // Whether `object`'s own drawing is painted at `local` (a point in its space).
    static bool painted(const runtime::DisplayObject& object, runtime::Point local,
                        ArtCache& cache);
};

}  // namespace fp::render
