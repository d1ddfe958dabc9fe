#pragma once
// The rate control: opens this app's store page in a new browser window, once a grown-up has
// answered the gate (ParentalGate). Where no link can
// be made (iOS while the host gives no platform id) a click does nothing. Wires itself when it
// first shows its frame 1; kept out of snapshots.

#include "runtime/MovieClip.hpp"

namespace fp {

class BtnRateMe : public runtime::MovieClip {
public:
    BtnRateMe();

    std::string_view className() const override { return "BtnRateMe"; }

private:
    void setUp();
    void onClick();

    bool wired_ = false;
};

}  // namespace fp
