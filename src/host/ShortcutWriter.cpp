#include "host/ShortcutWriter.hpp"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <system_error>

namespace fp::host {

namespace {

constexpr size_t MAX_STEM = 48;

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

std::filesystem::path ShortcutWriter::write(const std::string& name, const std::string& url,
                                            const runtime::Value::Bytes& icon) const {
    if (dir_.empty() || !writeFile_) return {};
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    const std::string stem = fileStem(name);
    const auto entryPath = dir_ / (stem + ".desktop");

    std::string entry = "[Desktop Entry]\nType=Link\nName=" + escapeValue(name) +
                        "\nURL=" + escapeValue(url) + "\n";
    if (!icon.empty()) {
        const auto iconPath = dir_ / (stem + iconExtension(icon));
        if (writeWhole(iconPath, icon.data(), icon.size())) {
            entry += "Icon=" + escapeValue(iconPath.string()) + "\n";
        }
    }
    if (!writeWhole(entryPath, entry.data(), entry.size())) return {};
    return entryPath;
}

}  // namespace fp::host
