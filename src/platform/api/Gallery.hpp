#pragma once
// The device's picture gallery. UI thread only.

#include <memory>
#include <utility>

#include "runtime/BitmapData.hpp"

namespace fp::platform {

class Gallery {
public:
    virtual ~Gallery() = default;

    // Whether the device has a gallery at all.
    virtual bool present() const = 0;
    // Whether the gallery accepts new images.
    virtual bool canAddImages() const = 0;
    // Hands `image` to the gallery, which stores it in the background as a new picture
    // (never replacing an older one). The gallery takes its own copy, so the caller may go
    // on using the image. Returns at once; the later success or failure of the write is not
    // reported. Ignored when the gallery cannot add images.
    virtual void addImage(const runtime::BitmapData& image) = 0;

    // The installed gallery; an absent one until the platform installs its own.
    static Gallery& current() { return *slot(); }
    // Installs `gallery` (none restores the absent default) and returns the previous one.
    static std::shared_ptr<Gallery> install(std::shared_ptr<Gallery> gallery);

private:
    static std::shared_ptr<Gallery>& slot();
};

class NoGallery final : public Gallery {
public:
    bool present() const override { return false; }
    bool canAddImages() const override { return false; }
    void addImage(const runtime::BitmapData&) override {}
};

inline std::shared_ptr<Gallery>& Gallery::slot() {
    static std::shared_ptr<Gallery> installed = std::make_shared<NoGallery>();
    return installed;
}

inline std::shared_ptr<Gallery> Gallery::install(std::shared_ptr<Gallery> gallery) {
    if (!gallery) gallery = std::make_shared<NoGallery>();
    return std::exchange(slot(), std::move(gallery));
}

}  // namespace fp::platform
