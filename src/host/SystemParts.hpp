#pragma once
// What the host reaches of the system it runs on. Each build links one maker of them: the
// desktop's (DesktopSystemParts.cpp: the session bus, application entries) or the page's
// (platform/web/host), so the rest of the host is the same everywhere.

#include <memory>

#include "host/HostOptions.hpp"
#include "host/Notifier.hpp"
#include "host/ShortcutMaker.hpp"

namespace fp::host {

struct SystemParts {
    std::unique_ptr<Notifier> notifier;        // none: due reminders are events only
    std::unique_ptr<ShortcutMaker> shortcuts;  // none: shortcuts are only recorded
};

// `opened` is what the notifier calls when a shown notification is opened.
SystemParts makeSystemParts(const HostOptions& options, Notifier::Opened opened);

}  // namespace fp::host
