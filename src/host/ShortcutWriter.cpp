#include "host/ShortcutWriter.hpp"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <string_view>
#include <system_error>

namespace fp::host {

namespace {

constexpr size_t MAX_STEM = 48;
constexpr const char* ICON_EXTENSIONS[] = {".png", ".jpg", ".gif"};

const char* iconExtension(const runtime::Value::Bytes& icon) {
    auto startsWith = [&](const char* magic) {
        size_t n = std::strlen(magic);
        return icon.size() >= n && std::memcmp(icon.data(), magic, n) == 0;
    };
    if (startsWith("\x89PNG")) return ".png";
    if (startsWith("\xFF\xD8\xFF")) return ".jpg";
    if (startsWith("GIF8")) return ".gif";
    return ".png";
}

}  // namespace

ShortcutWriter::ShortcutWriter(std::filesystem::path applicationsDir, FileWriter writeFile)
    : dir_(std::move(applicationsDir)), writeFile_(std::move(writeFile)) {}

bool ShortcutWriter::writeWhole(const std::filesystem::path& path, const void* data,
                                size_t size) const {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    try {
        writeFile_(path, {bytes, bytes + size}, 0644);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::filesystem::path ShortcutWriter::defaultApplicationsDir() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome == '/') return std::filesystem::path(dataHome) / "applications";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local/share/applications";
    return {};
}

std::string ShortcutWriter::escapeValue(const std::string& text) {
    std::string out;
    bool leading = true;
    for (unsigned char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case ' ':
                out += leading ? "\\s" : " ";
                break;
            default:
                if (c >= 0x20 && c != 0x7f) out += static_cast<char>(c);
        }
        if (c != ' ') leading = false;
    }
    return out;
}

std::string ShortcutWriter::fileStem(const std::string& name) {
    std::string stem;
    for (unsigned char c : name) {
        if (stem.size() >= MAX_STEM) break;
        if (std::isalnum(c)) {
            stem += static_cast<char>(std::tolower(c));
        } else if (!stem.empty() && stem.back() != '-') {
            stem += '-';
        }
    }
    while (!stem.empty() && stem.back() == '-') stem.pop_back();
    return "facepaint-shortcut-" + (stem.empty() ? std::string("link") : stem);
}

bool ShortcutWriter::isWebLink(const std::string& url) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (url.size() <= scheme.size()) continue;
        bool same = true;
        for (size_t i = 0; i < scheme.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(url[i])) == scheme[i];
        if (same) return true;
    }
    return false;
}

bool ShortcutWriter::isUtf8(const std::string& text) {
    // The smallest code point each length may carry: shorter forms are overlong.
    static constexpr std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        std::uint32_t code = c;
        if (c >= 0x80) {
            if ((c & 0xE0) == 0xC0) {
                extra = 1, code = c & 0x1F;
            } else if ((c & 0xF0) == 0xE0) {
                extra = 2, code = c & 0x0F;
            } else if ((c & 0xF8) == 0xF0) {
                extra = 3, code = c & 0x07;
            } else {
                return false;
            }
            if (text.size() - i <= extra) return false;
            for (size_t k = 1; k <= extra; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                if ((next & 0xC0) != 0x80) return false;
                code = (code << 6) | (next & 0x3F);
            }
            if (code < least[extra] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
                return false;
        }
        i += extra + 1;
    }
    return true;
}

std::string ShortcutWriter::stemFor(const std::string& name) const {
    const std::string base = fileStem(name);
    const std::string nameLine = "Name=" + escapeValue(name);
    for (int n = 1;; ++n) {
        std::string stem = n == 1 ? base : base + "-" + std::to_string(n);
        std::ifstream entry(dir_ / (stem + ".desktop"));
        if (!entry) return stem;
        for (std::string line; std::getline(entry, line);)
            if (line == nameLine) return stem;
    }
}

ShortcutWriter::Result ShortcutWriter::write(const std::string& name, const std::string& url,
                                             const runtime::Value::Bytes& icon) const {
    if (!isWebLink(url)) return {{}, "shortcut refused: its link is not http or https"};
    if (!isUtf8(name)) return {{}, "shortcut refused: its name is not UTF-8"};
    if (dir_.empty() || !writeFile_) return {};
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    const std::string stem = stemFor(name);
    const auto entryPath = dir_ / (stem + ".desktop");

    std::string entry = "[Desktop Entry]\nType=Link\nName=" + escapeValue(name) +
                        "\nURL=" + escapeValue(url) + "\n";
    std::string kept;
    if (!icon.empty()) {
        kept = iconExtension(icon);
        const auto iconPath = dir_ / (stem + kept);
        if (writeWhole(iconPath, icon.data(), icon.size())) {
            entry += "Icon=" + escapeValue(iconPath.string()) + "\n";
        } else {
            kept.clear();
        }
    }
    if (!writeWhole(entryPath, entry.data(), entry.size())) return {};
    // An icon of this name's earlier entry, in another format (or none now), goes with it.
    for (const char* extension : ICON_EXTENSIONS)
        if (extension != kept) std::filesystem::remove(dir_ / (stem + extension), ec);
    return {entryPath, {}};
}

}  // namespace fp::host
