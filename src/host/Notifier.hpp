#pragma once
// Where the host shows a due reminder outside the game, and hears that one was opened: the
// desktop's notification service (DesktopNotifier), the browser's notifications in the page.
// UI thread only; `opened` is called from poll() or from the system's own callbacks on that
// thread.

#include <functional>
#include <string>

#include "runtime/Value.hpp"

namespace fp::host {

class Notifier {
public:
    using Log = std::function<void(const std::string& line)>;
    // A shown notification was opened; its extra data.
    using Opened = std::function<void(const runtime::Value& extraData)>;

    virtual ~Notifier() = default;

    // Shows a notification under `key` (the reminder's id); another under the same key
    // replaces it.
    virtual void show(int key, const std::string& title, const std::string& message,
                      const std::string& actionLabel, runtime::Value extraData) = 0;
    // Hands on what the system said since the last call.
    virtual void poll() {}
    // Whether poll() may still hear something (a still game must keep looking).
    virtual bool expectsAnswers() const { return false; }
};

}  // namespace fp::host
