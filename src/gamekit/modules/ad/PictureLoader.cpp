#include "gamekit/modules/ad/PictureLoader.hpp"

#include "gamekit/modules/ad/PictureHeader.hpp"
#include "gamekit/modules/ad/WebFetcher.hpp"
#include "platform/api/PictureDecoder.hpp"

namespace fp {

void PictureLoader::load(const std::string& address, Done done) {
    auto decoder = platform::PictureDecoder::shared();
    WebFetcher::instance().get(
        address, FetchLimits::kPictureBytes,
        [done = std::move(done)](FetchResult& result) {
            if (done) done(result.ok ? result.picture : nullptr);
        },
        [decoder](FetchResult& result) {
            if (PictureHeader::acceptable(result.body)) {
                auto picture = decoder->decode(result.body);
                if (picture && !picture->empty()) result.picture = std::move(picture);
            }
            result.body.clear();
            result.body.shrink_to_fit();
        });
}

}  // namespace fp
