// The game in the page with a few more kit calls, for the browser tests of the host's
// stand-in: what the game sends the host from screens the page does not draw yet (a toast,
// a scene-change card, its remote configuration handler, the shortcut its button asks for
// behind the grown-ups' gate) is sent here through the same kit functions, and what its
// reminders ask (the data of the notification the game was opened through).
#include <stdexcept>
#include <string>

#include "app/Main.hpp"
#include "gamekit/gate/ParentalGate.hpp"
#include "hostkit/api/AdAPI.hpp"
#include "hostkit/api/KitCallTable.hpp"
#include "hostkit/api/UtilsAPI.hpp"
#include "platform/api/KitCalls.hpp"
#include "platform/web/WebApp.hpp"
#include "runtime/AppIdentity.hpp"

namespace {

using fp::platform::KitCalls;
using fp::runtime::Value;

// A handler that reports its calls as the kit-call's callbacks.
Value reporting(const KitCalls::Report& report) {
    return Value{Value::Callback{[report](const Value::List& args) {
        report(args);
        return Value{};
    }}};
}

std::string textAt(const Value::List& args, std::size_t i) {
    if (i >= args.size() || !args[i].isText())
        throw std::invalid_argument("argument " + std::to_string(i + 1) + " must be a text");
    return args[i].asText();
}

void addProbeCalls() {
    KitCalls::add("HostProbe.showInfo", [](const Value::List& args, const KitCalls::Report&) {
        fp::UtilsAPI::showInfo(textAt(args, 0));
        return Value{};
    });
    KitCalls::add("HostProbe.showSceneChangeAd", [](const Value::List&, const KitCalls::Report&) {
        fp::AdAPI::showSceneChangeAd();
        return Value{};
    });
    KitCalls::add("HostProbe.registerRemoteConfigCallback",
                  [](const Value::List&, const KitCalls::Report& report) {
                      fp::UtilsAPI::registerRemoteConfigCallback(reporting(report));
                      return Value{};
                  });
    KitCalls::add("HostProbe.getLocalNotificationData",
                  [](const Value::List&, const KitCalls::Report&) {
                      return fp::UtilsAPI::getLocalNotificationData();
                  });
    // As the shortcut button once its popup is confirmed.
    KitCalls::add("HostProbe.shortcutBehindGate",
                  [](const Value::List& args, const KitCalls::Report&) {
                      fp::ParentalGate::guard([name = textAt(args, 0), url = textAt(args, 1)] {
                          fp::UtilsAPI::createShortcut(name, url, {});
                      });
                      return Value{};
                  });
}

}  // namespace

int main(int argc, char** argv) {
    fp::runtime::AppIdentity::install({FP_GAME_PROGRAM, FP_GAME_TITLE, FP_GAME_DESCRIPTION,
                                       FP_GAME_DATA_FOLDER, FP_GAME_PICTURES_FOLDER,
                                       FP_GAME_NOTIFICATION_NAME});
    fp::Main::registerEntry();
    fp::KitCallTable::registerAll();
    addProbeCalls();
    static fp::platform::web::WebApp app(fp::platform::web::webOptionsFrom(argc, argv));
    return app.start();
}
