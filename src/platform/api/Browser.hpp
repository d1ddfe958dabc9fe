#pragma once
// Opening a web address in the system browser. UI thread only.

#include <memory>
#include <string>
#include <utility>

namespace fp::platform {

class Browser {
public:
    virtual ~Browser() = default;

    // Opens `url` in the system browser; `target` is the window name the caller asked for
    // (such as "_blank"), a hint only. Only http and https addresses are opened; anything
    // else is refused. Returns whether the address was handed on. Never throws.
    virtual bool open(const std::string& url, const std::string& target) = 0;

    // The installed browser; one that opens nothing until the platform installs its own.
    static Browser& current() { return *slot(); }
    // Installs `browser` (none restores the default) and returns the previous one.
    static std::shared_ptr<Browser> install(std::shared_ptr<Browser> browser);

private:
    static std::shared_ptr<Browser>& slot();
};

class NoBrowser final : public Browser {
public:
    bool open(const std::string&, const std::string&) override { return false; }
};

inline std::shared_ptr<Browser>& Browser::slot() {
    static std::shared_ptr<Browser> installed = std::make_shared<NoBrowser>();
    return installed;
}

inline std::shared_ptr<Browser> Browser::install(std::shared_ptr<Browser> browser) {
    if (!browser) browser = std::make_shared<NoBrowser>();
    return std::exchange(slot(), std::move(browser));
}

}  // namespace fp::platform
