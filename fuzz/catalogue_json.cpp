// Catalogue documents and picture headers as they arrive from the web. Neither may crash or
// throw; a readable document must deal its games without fault, and an accepted picture
// header must be within the decoding bounds.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "gamekit/modules/ad/CatalogueJson.hpp"
#include "gamekit/modules/ad/PictureHeader.hpp"

using fp::CatalogueJson;
using fp::PictureHeader;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto document = CatalogueJson::parse(text)) {
        for (const auto& game : (*document)["games"].asList()) {
            (void)game["url"].asText();
            (void)game["icon"].asText();
        }
    }
    const std::vector<std::uint8_t> bytes(data, data + size);
    if (PictureHeader::acceptable(bytes)) {
        auto s = PictureHeader::read(bytes);
        if (!s || s->width > PictureHeader::kMaxSide || s->height > PictureHeader::kMaxSide) {
            std::abort();
        }
    }
    return 0;
}
