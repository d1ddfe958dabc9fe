#pragma once
// The mini-game button: shows only when the remote configuration names a mini-game link,
// and opens the link current at the click in the system browser, once a grown-up has
// answered the gate (ParentalGate). Sends "umg_init" when it starts and "umg_click" when the
// link opens. UI thread only.

#include <string_view>

#include "gamekit/modules/ad/PromoButton.hpp"

namespace fp {

class MiniGame : public PromoButton {
public:
    static constexpr std::string_view PICTURE = "MiniGame_C";

    MiniGame() = default;
    std::string_view className() const override { return "MiniGame"; }

protected:
    void start() override;

private:
    void onConfigComplete();
    void build();
    void onClick();
};

}  // namespace fp
