#include "platform/web/WebGrownUpConsent.hpp"

#include <emscripten.h>

namespace fp::platform::web {
namespace {

// clang-format off
EM_JS(void, fp_ask_for_notifications, (), {
    if (typeof Notification !== "function" || Notification.permission !== "default") return;
    Promise.resolve(Notification.requestPermission()).then((answer) => {
        console.log("facepaint: reminders as notifications: " + answer);
    }).catch((e) => console.warn("facepaint: notifications could not be asked for: " + e));
});
// clang-format on

}  // namespace

void WebGrownUpConsent::gatePassed() {
    fp_ask_for_notifications();
}

}  // namespace fp::platform::web
