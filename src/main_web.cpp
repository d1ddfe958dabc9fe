// facepaint in the browser: the program entry the page starts once the assets are in.
// Arguments from the page: --screen WIDTH HEIGHT (the canvas's pixels), --automation.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/Main.hpp"
#include "hostkit/api/KitCallTable.hpp"
#include "platform/web/WebApp.hpp"
#include "runtime/AppIdentity.hpp"

int main(int argc, char** argv) {
    // The names the descriptor gives the game (cmake/GameIdentity.cmake), as on the desktop.
    fp::runtime::AppIdentity::install({FP_GAME_PROGRAM, FP_GAME_TITLE, FP_GAME_DESCRIPTION,
                                       FP_GAME_DATA_FOLDER, FP_GAME_PICTURES_FOLDER,
                                       FP_GAME_NOTIFICATION_NAME});
    fp::platform::web::WebOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--automation") options.automation = true;
        if (arg == "--screen" && i + 2 < argc) {
            options.screenWidth = std::max(1, std::atoi(argv[i + 1]));
            options.screenHeight = std::max(1, std::atoi(argv[i + 2]));
            i += 2;
        }
    }
    fp::Main::registerEntry();
    fp::KitCallTable::registerAll();  // for automation's kit-call
    static fp::platform::web::WebApp app(options);  // lives as long as the page
    return app.start();
}
