#include "app/EscapeKey.hpp"

#include "UI/BtnReturn.hpp"
#include "app/Config.hpp"
#include "app/Main.hpp"
#include "gamekit/property/effect/PopupProperty.hpp"
#include "runtime/KeyboardEvent.hpp"
#include "runtime/Stage.hpp"

namespace fp::EscapeKey {

namespace {

void onKey(const runtime::KeyboardEvent& event) {
    if (event.key != runtime::Key::Escape) return;
    if (PopupProperty::closeTopmost()) return;
    auto screen = Main::getInstance().currentScreen();
    if (screen && screen->className() != Config::SPLASH_SCREEN) BtnReturn::goHome();
}

}  // namespace

void listen(runtime::Stage& stage) {
    stage.addEventListener(runtime::KeyboardEvent::KEY_DOWN, [](runtime::Event& e) {
        if (auto* key = dynamic_cast<runtime::KeyboardEvent*>(&e)) onKey(*key);
    });
}

}  // namespace fp::EscapeKey
