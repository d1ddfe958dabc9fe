#include "host/ShortcutWriter.hpp"

#include <glib.h>

#include <cctype>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>
#include <system_error>

#include "runtime/AppIdentity.hpp"
#include "runtime/BoundedFile.hpp"

namespace fp::host {

namespace {

constexpr size_t MAX_STEM = 48;
// An entry of ours is a few hundred bytes; anything much larger is not one.
constexpr size_t MAX_ENTRY_BYTES = 64 * 1024;
constexpr const char* GROUP = "Desktop Entry";
// Icons of earlier versions came in these formats too; the same name again removes them.
constexpr const char* ICON_EXTENSIONS[] = {".png", ".jpg", ".gif"};

struct KeyFileFree {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileFree>;

bool isUtf8(const std::string& text) {
    return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

bool hasControlCharacters(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

// The name as a menu shows it: on one line, without control characters.
std::string displayName(const std::string& name) {
    std::string out;
    for (unsigned char c : name) {
        if (c == '\n' || c == '\t' || c == '\r')
            out += ' ';
        else if (c >= 0x20 && c != 0x7f)
            out += static_cast<char>(c);
    }
    return out;
}

// The Name of the entry at `path`; empty when there is none or it is not a regular file.
std::string entryName(const std::filesystem::path& path) {
    const auto read = runtime::BoundedFile::read(path, MAX_ENTRY_BYTES);
    if (!read.bytes) return {};
    KeyFile file(g_key_file_new());
    if (!g_key_file_load_from_data(file.get(), read.bytes->data(), read.bytes->size(),
                                   G_KEY_FILE_NONE, nullptr))
        return {};
    gchar* name = g_key_file_get_string(file.get(), GROUP, "Name", nullptr);
    std::string result = name ? name : "";
    g_free(name);
    return result;
}

}  // namespace

ShortcutWriter::ShortcutWriter(std::filesystem::path applicationsDir, FileWriter writeFile,
                               IconEncoder encodeIcon)
    : dir_(std::move(applicationsDir)),
      writeFile_(std::move(writeFile)),
      encodeIcon_(std::move(encodeIcon)) {}

bool ShortcutWriter::writeWhole(const std::filesystem::path& path,
                                const std::string& bytes) const {
    try {
        writeFile_(path, {bytes.begin(), bytes.end()}, 0644);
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
    return runtime::AppIdentity::current().program + "-shortcut-" +
           (stem.empty() ? std::string("link") : stem);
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

// One argument in double quotes, with the four characters that keep a meaning there
// escaped, and `%` doubled so that no part of the link reads as a field code.
std::string ShortcutWriter::openCommand(const std::string& url) {
    std::string quoted = "\"";
    for (char c : url) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    return "xdg-open " + quoted + "\"";
}

std::string ShortcutWriter::stemFor(const std::string& name) const {
    const std::string base = fileStem(name);
    for (int n = 1;; ++n) {
        std::string stem = n == 1 ? base : base + "-" + std::to_string(n);
        const auto path = dir_ / (stem + ".desktop");
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return stem;
        if (entryName(path) == name) return stem;
    }
}

ShortcutWriter::Result ShortcutWriter::write(const std::string& name, const std::string& url,
                                             const runtime::Value::Bytes& icon) const {
    if (!isWebLink(url)) return {{}, "shortcut refused: its link is not http or https"};
    if (!isUtf8(url) || hasControlCharacters(url))
        return {{}, "shortcut refused: its link is not one line of UTF-8"};
    if (!isUtf8(name)) return {{}, "shortcut refused: its name is not UTF-8"};
    const std::string shown = displayName(name);
    if (shown.empty()) return {{}, "shortcut refused: it has no name"};
    if (dir_.empty() || !writeFile_) return {};
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    const std::string stem = stemFor(shown);
    const auto entryPath = dir_ / (stem + ".desktop");

    KeyFile entry(g_key_file_new());
    g_key_file_set_string(entry.get(), GROUP, "Type", "Application");
    g_key_file_set_string(entry.get(), GROUP, "Name", shown.c_str());
    g_key_file_set_string(entry.get(), GROUP, "Exec", openCommand(url).c_str());
    g_key_file_set_string(entry.get(), GROUP, "Categories", "Game;");
    g_key_file_set_boolean(entry.get(), GROUP, "Terminal", FALSE);

    std::string_view kept;
    const auto png = icon.empty() || !encodeIcon_ ? std::vector<std::uint8_t>{} : encodeIcon_(icon);
    if (!png.empty()) {
        const auto iconPath = dir_ / (stem + ".png");
        if (writeWhole(iconPath, {png.begin(), png.end()})) {
            kept = ".png";
            g_key_file_set_string(entry.get(), GROUP, "Icon", iconPath.c_str());
        }
    }
    gsize length = 0;
    gchar* text = g_key_file_to_data(entry.get(), &length, nullptr);
    const bool written = text && writeWhole(entryPath, std::string(text, length));
    g_free(text);
    if (!written) return {};
    // An icon of this name's earlier entry, in another format (or none now), goes with it.
    for (const char* extension : ICON_EXTENSIONS)
        if (std::string_view(extension) != kept) std::filesystem::remove(dir_ / (stem + extension), ec);
    return {entryPath, {}};
}

}  // namespace fp::host
