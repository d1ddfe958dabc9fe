#pragma once
// Home-screen shortcuts on a freedesktop desktop: a Link entry (Type=Link, URL=) in the
// applications folder, with its icon in a file beside it. What comes from outside is
// checked: only http and https links are written (a Link entry to anything else would
// launch it), a name must be UTF-8, and names never pick the path: the file name is made of
// safe characters only. Two names with the same file name get files of their own; the same
// name again replaces its own entry and icon, leaving no icon of the old one behind.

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

    // Whether `url` is an http or https link (the scheme in any case).
    static bool isWebLink(const std::string& url);
    static bool isUtf8(const std::string& text);

    struct Result {
        std::filesystem::path path;  // the entry written; empty when refused or failed
        std::string refusal;         // why it was refused, for the log; empty otherwise
    };
    // Checks, then writes the entry and its icon.
    Result write(const std::string& name, const std::string& url,
                 const runtime::Value::Bytes& icon) const;

private:
    bool writeWhole(const std::filesystem::path& path, const void* data, size_t size) const;
    // The stem for `name`: its own file when it has one, else the first one free.
    std::string stemFor(const std::string& name) const;

    std::filesystem::path dir_;
    FileWriter writeFile_;
};

}  // namespace fp::host
