#pragma once
// Loads one picture from a web address on the fetcher's workers: at most 8 MiB, a PNG, JPEG
// or GIF whose header declares no more than 4096 x 4096 pixels, decoded by the installed
// picture decoder off the UI thread, within its time bound and at most at the size the
// picture will be shown (PictureFit). `done` runs on the UI thread with the pixels, or with
// none when anything failed. UI thread only. `done` may be destroyed on a fetch worker (a
// load made stale by WebFetcher::abortAll), so it must hold UI objects weakly.

#include <functional>
#include <memory>
#include <string>

#include "gamekit/modules/ad/PictureHeader.hpp"
#include "runtime/BitmapData.hpp"

namespace fp {

// The largest pixel size worth decoding: a larger picture arrives shrunk to fit, each axis
// by itself.
struct PictureFit {
    int maxWidth = 0;
    int maxHeight = 0;
};

struct LoadedPicture {
    std::shared_ptr<runtime::BitmapData> pixels;  // none when the load failed
    PictureHeader::Size declared;                 // the size the picture says it has
};

class PictureLoader {
public:
    using Done = std::function<void(const LoadedPicture&)>;

    static void load(const std::string& address, PictureFit fit, Done done);
};

}  // namespace fp
