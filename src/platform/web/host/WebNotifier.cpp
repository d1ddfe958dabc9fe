#include "platform/web/host/WebNotifier.hpp"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "host/PayloadJson.hpp"
#include "runtime/BoundedJson.hpp"

namespace {

fp::platform::web::WebNotifier* listening = nullptr;

}  // namespace

// From the page (start.js): a notification of ours was opened while the page is open.
extern "C" EMSCRIPTEN_KEEPALIVE void fp_notification_opened(const char* extraDataJson) {
    fp::platform::web::WebNotifier::openedInPage(extraDataJson);
}

namespace fp::platform::web {
namespace {

// clang-format off
EM_JS(void, fp_show_notification, (int key, const char* title, const char* message, const char* extraData), {
    if (typeof Notification !== "function" || Notification.permission !== "granted") return;
    const heading = UTF8ToString(title);
    const options = {
        body: UTF8ToString(message), tag: "reminder-" + key, icon: "icons/icon-192.png",
        data: { key: key, extraData: UTF8ToString(extraData) },
    };
    const failed = (e) => console.warn("facepaint: reminder " + key + " could not be shown: " + e);
    const inPage = () => {
        try {
            const shown = new Notification(heading, options);
            shown.onclick = () => { window.focus(); shown.close(); Module.ccall("fp_notification_opened", null, ["string"], [options.data.extraData]); };
        } catch (e) {
            failed(e);
        }
    };
    if (!navigator.serviceWorker) return inPage();
    // A page of the game is kept by its service worker: show it there once that is active.
    navigator.serviceWorker.getRegistration().then((registration) => {
        if (!registration) return inPage();
        return navigator.serviceWorker.ready.then((active) => active.showNotification(heading, options))
            .then(() => console.log("facepaint: reminder " + key + " shown"));
    }).catch(failed);
});
// clang-format on

}  // namespace

WebNotifier::WebNotifier(Opened opened) : opened_(std::move(opened)) {
    listening = this;
}

WebNotifier::~WebNotifier() {
    if (listening == this) listening = nullptr;
}

void WebNotifier::show(int key, const std::string& title, const std::string& message,
                       const std::string&, runtime::Value extraData) {
    // The browser shows its own button to open it; the label has no place there.
    const std::string data = host::PayloadJson::encode(extraData).dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
    fp_show_notification(key, title.c_str(), message.c_str(), data.c_str());
}

void WebNotifier::openedInPage(const char* extraDataJson) {
    if (!listening || !listening->opened_ || !extraDataJson) return;
    const auto doc = runtime::BoundedJson::parse(extraDataJson);
    listening->opened_(doc ? host::PayloadJson::decode(*doc) : runtime::Value{});
}

}  // namespace fp::platform::web
