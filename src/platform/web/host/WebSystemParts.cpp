// The host's parts in the page: the browser's notifications and install prompt. Unlike the
// desktop's, an automation run uses them too: they show nothing the person did not allow.
#include "host/SystemParts.hpp"
#include "platform/web/host/WebInstallPrompt.hpp"
#include "platform/web/host/WebNotifier.hpp"

namespace fp::host {

SystemParts makeSystemParts(const HostOptions&, Notifier::Opened opened) {
    SystemParts parts;
    parts.notifier = std::make_unique<platform::web::WebNotifier>(std::move(opened));
    parts.shortcuts = std::make_unique<platform::web::WebInstallPrompt>();
    return parts;
}

}  // namespace fp::host
