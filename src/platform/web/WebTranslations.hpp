#pragma once
// The game's texts in the browser's language, from the same catalogues as the desktop's
// gettext (po/LL.po, built by msgfmt into the site's locale/LL.mo). The page copies in the one
// catalogue that fits the browser's languages (start.js) as `catalogue`; this reads that
// GNU .mo file. A missing or broken catalogue, and a text it lacks, stay in English.

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/api/Translations.hpp"

namespace fp::platform::web {

class WebTranslations final : public Translations {
public:
    // A catalogue larger than this is not ours.
    static constexpr std::size_t kMaxCatalogueBytes = 4 * 1024 * 1024;

    explicit WebTranslations(const std::filesystem::path& catalogue);
    // The messages of a .mo file's bytes (either byte order); none when they are not one.
    static std::unordered_map<std::string, std::string> read(std::string_view bytes);

    std::string text(std::string_view english) const override;
    std::size_t size() const { return messages_.size(); }

private:
    std::unordered_map<std::string, std::string> messages_;
};

}  // namespace fp::platform::web
