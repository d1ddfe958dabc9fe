#pragma once
// The device's picture gallery. UI thread only.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace fp::platform {

// A picture handed to the gallery: premultiplied ARGB32 pixels in native byte order (the
// layout of a cairo ARGB32 image), rows top to bottom, `width` pixels per row, no padding.
struct GalleryImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

class Gallery {
public:
    virtual ~Gallery() = default;

    // Whether the device has a gallery at all.
    virtual bool present() const = 0;
    // Whether the gallery accepts new images.
    virtual bool canAddImages() const = 0;
    // Hands `image` to the gallery, which stores it in the background as a new picture
    // (never replacing an older one). Returns at once; the later success or failure of the
    // write is not reported. Ignored when the gallery cannot add images.
    virtual void addImage(std::shared_ptr<const GalleryImage> image) = 0;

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
    void addImage(std::shared_ptr<const GalleryImage>) override {}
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
