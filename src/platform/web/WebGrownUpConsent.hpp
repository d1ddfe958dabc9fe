#pragma once
// In the browser, a grown-up's right answer at the gate is when the page asks for
// permission to show reminders as notifications: once, while the browser has not been
// answered yet (permission "default"), inside the tap that answered the gate, as browsers
// want a person's action for it. Never at start, never of a child.

#include "platform/api/GrownUpConsent.hpp"

namespace fp::platform::web {

class WebGrownUpConsent final : public GrownUpConsent {
public:
    void gatePassed() override;
};

}  // namespace fp::platform::web
