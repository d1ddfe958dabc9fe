#pragma once
// Opening a web address in the system browser. UI thread only.

#include <memory>
#include <string>
#include <utility>

#include "runtime/ServiceSlot.hpp"

namespace fp::platform {

class NoBrowser;

class Browser : public runtime::ServiceSlot<Browser> {
public:
    // Until the platform installs its own: a browser that opens nothing.
    using Fallback = NoBrowser;

    virtual ~Browser() = default;

    // Opens `url` in the system browser; `target` is the window name the caller asked for
    // (such as "_blank"), a hint only. Only http and https addresses are opened; anything
    // else is refused. Returns whether the address was handed on. Never throws.
    virtual bool open(const std::string& url, const std::string& target) = 0;
};

class NoBrowser final : public Browser {
public:
    bool open(const std::string&, const std::string&) override { return false; }
};

}  // namespace fp::platform
