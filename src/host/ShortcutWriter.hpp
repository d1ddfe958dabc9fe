#pragma once
// Home-screen shortcuts on a freedesktop desktop: an application entry in the applications
// folder that opens the link with xdg-open (menus list applications, not links), with its
// icon as a PNG file beside it. What comes from outside is checked: only http and https
// links are written (an entry to anything else would launch it), name and link must be
// UTF-8 without control characters, and names never pick the path: the file name is made of
// safe characters only. The icon is never the bytes it was handed: only a picture that
// decodes is written, re-encoded as PNG. Two names with the same file name get files of
// their own; the same name again replaces its own entry and icon. Entries are written
// through GLib's key files, so every value is escaped as desktop entries want; an existing
// entry is read only when it is a regular file (a FIFO in its place never blocks).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/FileWriter.hpp"
#include "host/ShortcutMaker.hpp"
#include "runtime/Value.hpp"

namespace fp::host {

class ShortcutWriter final : public ShortcutMaker {
public:
    // Without a folder or a writer nothing is written; without an encoder no icon is.
    ShortcutWriter(std::filesystem::path applicationsDir, FileWriter writeFile,
                   IconEncoder encodeIcon);

    // The applications folder of the user: $XDG_DATA_HOME/applications, else
    // $HOME/.local/share/applications; empty when neither is set.
    static std::filesystem::path defaultApplicationsDir();

    // The file stem for a shortcut name: lower-case letters, digits and dashes.
    static std::string fileStem(const std::string& name);
    // Whether `url` is an http or https link (the scheme in any case).
    static bool isWebLink(const std::string& url);
    // The command line that opens `url`, quoted as desktop entries' Exec wants it.
    static std::string openCommand(const std::string& url);

    // The entry written (empty when refused or failed) and why it was refused.
    using Result = ShortcutMade;
    // Checks, then writes the entry and its icon.
    Result write(const std::string& name, const std::string& url,
                 const runtime::Value::Bytes& icon) const;
    ShortcutMade make(const std::string& name, const std::string& url,
                      const runtime::Value::Bytes& icon) override {
        return write(name, url, icon);
    }

private:
    bool writeWhole(const std::filesystem::path& path, const std::string& bytes) const;
    // The stem for `name`: its own file when it has one, else the first one free.
    std::string stemFor(const std::string& name) const;

    std::filesystem::path dir_;
    FileWriter writeFile_;
    IconEncoder encodeIcon_;
};

}  // namespace fp::host
