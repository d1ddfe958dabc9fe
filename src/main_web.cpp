// facepaint in the browser: the program entry the page starts once the assets are in.
// Arguments from the page: see webOptionsFrom.
#include "app/Main.hpp"
#include "hostkit/api/KitCallTable.hpp"
#include "platform/web/WebApp.hpp"
#include "runtime/AppIdentity.hpp"

int main(int argc, char** argv) {
    // The names the descriptor gives the game (cmake/GameIdentity.cmake), as on the desktop.
    fp::runtime::AppIdentity::install({FP_GAME_PROGRAM, FP_GAME_TITLE, FP_GAME_DESCRIPTION,
                                       FP_GAME_DATA_FOLDER, FP_GAME_PICTURES_FOLDER,
                                       FP_GAME_NOTIFICATION_NAME});
    fp::Main::registerEntry();
    fp::KitCallTable::registerAll();  // for automation's kit-call
    // Lives as long as the page.
    static fp::platform::web::WebApp app(fp::platform::web::webOptionsFrom(argc, argv));
    return app.start();
}
