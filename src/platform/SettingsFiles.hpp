#pragma once
// The game's settings: the ones shipped in its assets (settings.json), and over them the ones
// a family or a school keeps on the machine (/etc/<program>/settings.json, a file an upgrade
// leaves alone). A setting in the local file wins over the shipped one of the same name.

#include <filesystem>
#include <string>

#include "platform/api/AppSettings.hpp"

namespace fp::platform {

struct LayeredSettings {
    AppSettings settings;
    // One line for the log when the local file is there but is not settings (unreadable, too
    // large, not one JSON object); it is then left out. Empty otherwise.
    std::string note;
};

// The machine's own settings file of the installed program.
std::filesystem::path systemSettingsFile();

// Reads `shipped`, then `local` over it; a missing local file is no local settings. Never
// throws.
LayeredSettings readSettings(const std::filesystem::path& shipped,
                             const std::filesystem::path& local);

}  // namespace fp::platform
