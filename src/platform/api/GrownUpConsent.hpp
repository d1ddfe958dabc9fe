#pragma once
// Told when a grown-up has just answered the grown-ups' gate rightly, inside the tap that
// answered it: what a platform may ask only of a grown-up (the browser's permission to show
// reminders) is asked then, never at start. UI thread only.

#include "runtime/ServiceSlot.hpp"

namespace fp::platform {

class NoGrownUpConsent;

class GrownUpConsent : public runtime::ServiceSlot<GrownUpConsent> {
public:
    // Until the platform installs its own: nothing to ask.
    using Fallback = NoGrownUpConsent;

    virtual ~GrownUpConsent() = default;
    virtual void gatePassed() = 0;
};

class NoGrownUpConsent final : public GrownUpConsent {
public:
    void gatePassed() override {}
};

}  // namespace fp::platform
