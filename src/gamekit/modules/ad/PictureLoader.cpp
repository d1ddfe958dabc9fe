#include "gamekit/modules/ad/PictureLoader.hpp"

#include <algorithm>

#include "gamekit/modules/ad/WebFetcher.hpp"
#include "platform/api/PictureDecoder.hpp"

namespace fp {

void PictureLoader::load(const std::string& address, PictureFit fit, Done done) {
    auto decoder = platform::PictureDecoder::shared();
    // Written on the worker, read on the UI thread after the fetcher hands the job over.
    auto loaded = std::make_shared<LoadedPicture>();
    WebFetcher::instance().get(
        address, FetchLimits::kPictureBytes,
        [done = std::move(done), loaded](FetchResult& result) {
            if (!result.ok) loaded->pixels.reset();
            if (done) done(*loaded);
        },
        [decoder, fit, loaded](FetchResult& result) {
            if (PictureHeader::acceptable(result.body)) {
                platform::DecodeBounds bounds;
                bounds.maxWidth = std::max(1, fit.maxWidth);
                bounds.maxHeight = std::max(1, fit.maxHeight);
                bounds.maxSourceSide = PictureHeader::kMaxSide;
                bounds.cancel = result.cancel;
                auto picture = decoder->decode(result.body, bounds);
                if (picture && !picture->empty()) {
                    loaded->pixels = std::move(picture);
                    loaded->declared = *PictureHeader::read(result.body);
                }
            }
            result.body.clear();
            result.body.shrink_to_fit();
        });
}

}  // namespace fp
