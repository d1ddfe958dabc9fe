#pragma once
// The device's picture gallery. UI thread only.

#include <functional>
#include <memory>
#include <utility>

#include "runtime/BitmapData.hpp"
#include "runtime/ServiceSlot.hpp"

namespace fp::platform {

class NoGallery;

class Gallery : public runtime::ServiceSlot<Gallery> {
public:
    // Until the platform installs its own: an absent gallery.
    using Fallback = NoGallery;

    virtual ~Gallery() = default;

    // Whether the device has a gallery at all.
    virtual bool present() const = 0;
    // Whether the gallery accepts new images.
    virtual bool canAddImages() const = 0;
    // Whether a handed image reached the disk (true) or not (a full disk, say).
    using Stored = std::function<void(bool stored)>;

    // Hands `image` to the gallery, which stores it in the background as a new picture
    // (never replacing an older one). The gallery keeps the image itself and reads it on
    // its own thread (a deferred image is painted there), so nobody may change it afterwards.
    // Returns at once; `stored`, when given, is called on the UI thread at a later frame
    // tick (never inside addImage) once the picture is on disk or has failed. Ignored, and
    // `stored` never called, when the gallery cannot add images or `image` is null.
    virtual void addImage(std::shared_ptr<const runtime::BitmapData> image, Stored stored) = 0;
};

class NoGallery final : public Gallery {
public:
    bool present() const override { return false; }
    bool canAddImages() const override { return false; }
    void addImage(std::shared_ptr<const runtime::BitmapData>, Stored) override {}
};

}  // namespace fp::platform
