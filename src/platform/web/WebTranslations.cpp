#include "platform/web/WebTranslations.hpp"

#include <cstdint>

#include "runtime/BoundedFile.hpp"

namespace fp::platform::web {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;

// The .mo file's 32-bit words in the order its magic number says.
class Words {
public:
    explicit Words(std::string_view bytes) : bytes_(bytes) {}
    bool at(std::size_t offset, std::uint32_t& out) const {
        if (offset > bytes_.size() || bytes_.size() - offset < 4) return false;
        const auto* b = reinterpret_cast<const unsigned char*>(bytes_.data() + offset);
        out = swapped_ ? (std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 |
                          std::uint32_t(b[2]) << 8 | b[3])
                       : (std::uint32_t(b[3]) << 24 | std::uint32_t(b[2]) << 16 |
                          std::uint32_t(b[1]) << 8 | b[0]);
        return true;
    }
    // Knows the order from the magic number; false when it is none.
    bool start() {
        std::uint32_t magic = 0;
        if (!at(0, magic)) return false;
        if (magic == kMagic) return true;
        swapped_ = true;
        return at(0, magic) && magic == kMagic;
    }
    // The string of the table entry at `entry` (its length, then its offset).
    bool string(std::size_t entry, std::string_view& out) const {
        std::uint32_t length = 0, offset = 0;
        if (!at(entry, length) || !at(entry + 4, offset)) return false;
        if (offset > bytes_.size() || bytes_.size() - offset < length) return false;
        out = bytes_.substr(offset, length);
        return true;
    }

private:
    std::string_view bytes_;
    bool swapped_ = false;
};

}  // namespace

WebTranslations::WebTranslations(const std::filesystem::path& catalogue) {
    const auto file = runtime::BoundedFile::read(catalogue, kMaxCatalogueBytes);
    if (file.bytes) messages_ = read(*file.bytes);
}

// The header entry (an empty original) and plural forms (an original with a NUL and its
// plural) are not texts the game asks for; every other entry is.
std::unordered_map<std::string, std::string> WebTranslations::read(std::string_view bytes) {
    Words words(bytes);
    std::uint32_t count = 0, originals = 0, translations = 0;
    if (!words.start() || !words.at(8, count) || !words.at(12, originals) ||
        !words.at(16, translations))
        return {};
    if (count > bytes.size() / 16) return {};  // two 8-byte entries each, at the least
    std::unordered_map<std::string, std::string> messages;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string_view original, translated;
        if (!words.string(originals + std::size_t(i) * 8, original) ||
            !words.string(translations + std::size_t(i) * 8, translated))
            return {};
        if (original.empty() || original.find('\0') != std::string_view::npos || translated.empty())
            continue;
        messages.emplace(original, translated.substr(0, translated.find('\0')));
    }
    return messages;
}

std::string WebTranslations::text(std::string_view english) const {
    auto it = messages_.find(std::string(english));
    return it == messages_.end() ? std::string(english) : it->second;
}

}  // namespace fp::platform::web
