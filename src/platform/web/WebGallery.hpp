#pragma once
// Saving a picture in the browser: handed to the device's share sheet (Web Share with a
// file) where the browser offers it, else downloaded as a PNG file. Each save is a new
// file; the browser picks a free name for a download of the same name.

#include "platform/api/Gallery.hpp"

namespace fp::platform::web {

class WebGallery final : public Gallery {
public:
    bool present() const override { return true; }
    bool canAddImages() const override { return true; }
    // Paints a deferred image at once (the browser has no worker for it), then hands the PNG
    // on without waiting for the share sheet or the download.
    void addImage(std::shared_ptr<const runtime::BitmapData> image) override;
};

}  // namespace fp::platform::web
