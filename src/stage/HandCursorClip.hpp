#pragma once
// The pencil or a brush in the child's hand: while it is shown it is the cursor, so the
// system's pointer arrow hides.

#include "runtime/MovieClip.hpp"
#include "runtime/PointerStandIns.hpp"

namespace fp {

class HandCursorClip : public runtime::MovieClip {
public:
    HandCursorClip() { runtime::PointerStandIns::instance().add(*this); }

    std::string_view className() const override { return "HandCursorClip"; }
};

}  // namespace fp
