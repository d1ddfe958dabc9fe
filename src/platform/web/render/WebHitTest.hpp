#pragma once
// Pointer targeting by what is painted in the browser, as on the desktop for SVG art: a
// point counts for a drawing (art, a shape being painted once its share is above none, a
// progress bar's back and shown fill) only where its raster's alpha is above zero. Vector
// layers, bitmaps and text count over their whole box. UI thread only.

#include "platform/web/render/WebArtCache.hpp"
#include "runtime/Stage.hpp"

namespace fp::platform::web {

class WebHitTest {
public:
    // Installs the test on `stage`, reading `cache`, which must outlive it.
    static void install(runtime::Stage& stage, WebArtCache& cache);
    // Whether `object`'s own drawing is painted at `local` (a point in its space).
    static bool painted(const runtime::DisplayObject& object, runtime::Point local,
                        WebArtCache& cache);
};

}  // namespace fp::platform::web
