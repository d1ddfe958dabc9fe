#pragma once
// Saving a picture in the browser: handed to the device's share sheet (Web Share with a
// file) where the browser offers it, else downloaded as a PNG file. Each save is a new
// file; the browser picks a free name for a download of the same name. A save counts as
// stored once the PNG is made and handed to the share sheet or the download.

#include <cstdint>
#include <map>

#include "platform/api/Gallery.hpp"
#include "runtime/Trackable.hpp"

namespace fp::platform::web {

class WebGallery final : public Gallery, public runtime::Trackable {
public:
    ~WebGallery() override;
    bool present() const override { return true; }
    bool canAddImages() const override { return true; }
    // Paints a deferred image at once (the page has no worker for it), then makes the PNG
    // in the browser; `stored` hears at a frame tick after that whether it was handed on.
    void addImage(std::shared_ptr<const runtime::BitmapData> image, Stored stored) override;

    // From the page, once the PNG of save `number` was handed on (or could not be made).
    void handedOn(std::uint32_t number, bool stored);

private:
    void deliverOutcomes();

    std::uint32_t next_ = 1;
    std::map<std::uint32_t, Stored> waiting_;
    std::map<std::uint32_t, bool> outcomes_;
};

}  // namespace fp::platform::web
