#pragma once
// Home-screen shortcuts on a freedesktop desktop: a Link entry (Type=Link, URL=) in the
// applications folder, with its icon in a file beside it. Names from outside never pick the
// path: the file name is made of safe characters only.

#include <filesystem>
#include <string>

#include "host/FileWriter.hpp"
#include "runtime/Value.hpp"

namespace fp::host {

class ShortcutWriter {
public:
    // Without a folder or a writer nothing is written.
    ShortcutWriter(std::filesystem::path applicationsDir, FileWriter writeFile);

    // The applications folder of the user: $XDG_DATA_HOME/applications, else
    // $HOME/.local/share/applications; empty when neither is set.
    static std::filesystem::path defaultApplicationsDir();

    // A string value of a desktop entry: backslash, newline, tab, carriage return and a
    // leading space escaped, other control characters left out.
    static std::string escapeValue(const std::string& text);
    // The file stem for a shortcut name: lower-case letters, digits and dashes.
    static std::string fileStem(const std::string& name);

    // Writes the entry and its icon; the entry's path, or empty on failure.
    std::filesystem::path write(const std::string& name, const std::string& url,
                                const runtime::Value::Bytes& icon) const;

private:
    bool writeWhole(const std::filesystem::path& path, const void* data, size_t size) const;

    std::filesystem::path dir_;
    FileWriter writeFile_;
};

}  // namespace fp::host
