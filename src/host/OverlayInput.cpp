#include "host/OverlayInput.hpp"

#include "host/HostFramework.hpp"
#include "host/OverlayLayout.hpp"

namespace fp::host {

using runtime::PointerAction;

bool OverlayInput::pointer(HostFramework& host, PointerAction action, double x, double y, int width,
                           int height) {
    if (action == PointerAction::Down) {
        gesture_ = host.modalShown() ? Owner::Host : Owner::Game;
        if (gesture_ == Owner::Host) press(host, x, y, width, height);
        return gesture_ == Owner::Host;
    }
    const Owner owner = gesture_;
    if (action == PointerAction::Up) gesture_ = Owner::None;
    if (owner == Owner::None) return host.modalShown();
    return owner == Owner::Host;
}

bool OverlayInput::key(HostFramework& host, runtime::Key key) {
    using runtime::Key;
    if (const Alert* alert = host.alerts().current()) {
        if (key == Key::Escape) host.chooseAlert(!alert->noLabel.has_value());
        if (key == Key::Enter || key == Key::Space) host.chooseAlert(true);
        return true;
    }
    if (const auto& card = host.ads().card()) {
        if (key == Key::Escape && card->closable()) host.closeAd();
        return true;
    }
    return false;
}

void OverlayInput::press(HostFramework& host, double x, double y, int width, int height) {
    if (const Alert* alert = host.alerts().current()) {
        const bool two = alert->noLabel.has_value();
        if (OverlayLayout::alertButtonRect(width, height, true, two).contains(x, y))
            host.chooseAlert(true);
        else if (two && OverlayLayout::alertButtonRect(width, height, false, two).contains(x, y))
            host.chooseAlert(false);
        return;
    }
    const auto& card = host.ads().card();
    if (card && card->closable() && OverlayLayout::closeButtonRect(width, height).contains(x, y))
        host.closeAd();
}

}  // namespace fp::host
