#include "host/DesktopNotifier.hpp"
#include "host/ShortcutWriter.hpp"
#include "host/SystemParts.hpp"

namespace fp::host {

namespace {

std::filesystem::path applicationsDirOf(const HostOptions& options) {
    if (!options.applicationsDir.empty()) return options.applicationsDir;
    return options.automation ? std::filesystem::path() : ShortcutWriter::defaultApplicationsDir();
}

}  // namespace

// An automation run reaches the desktop only where it asks to: notifications with --show,
// shortcut files in a folder it names (as pictures are).
SystemParts makeSystemParts(const HostOptions& options, Notifier::Opened opened) {
    SystemParts parts;
    if (!options.automation || options.desktopInAutomation)
        parts.notifier = std::make_unique<DesktopNotifier>(options.log, std::move(opened));
    if (!options.automation || !options.applicationsDir.empty())
        parts.shortcuts = std::make_unique<ShortcutWriter>(applicationsDirOf(options),
                                                           options.writeFile, options.encodeIcon);
    return parts;
}

}  // namespace fp::host
