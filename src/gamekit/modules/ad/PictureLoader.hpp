#pragma once
// Loads one picture from a web address on the fetcher's workers: at most 8 MiB, a PNG, JPEG
// or GIF whose header declares no more than 4096 x 4096 pixels, decoded by the installed
// picture decoder off the UI thread. `done` runs on the UI thread with the pixels, or with
// none when anything failed. UI thread only.

#include <functional>
#include <memory>
#include <string>

#include "runtime/BitmapData.hpp"

namespace fp {

class PictureLoader {
public:
    using Done = std::function<void(std::shared_ptr<runtime::BitmapData>)>;

    static void load(const std::string& address, Done done);
};

}  // namespace fp
