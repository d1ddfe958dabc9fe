// facepaint: the program entry. Parses the command line and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Main.hpp"
#include "hostkit/api/KitCallTable.hpp"
#include "platform/App.hpp"
#include "platform/BuiltInAssets.hpp"
#include "platform/CommandLine.hpp"
#include "platform/GettextTranslations.hpp"
#include "runtime/AppIdentity.hpp"

int main(int argc, char** argv) {
    // The names the descriptor gives the game (cmake/GameIdentity.cmake), before anything
    // names a file, a folder or a window.
    fp::runtime::AppIdentity::install({FP_GAME_PROGRAM, FP_GAME_TITLE, FP_GAME_DESCRIPTION,
                                       FP_GAME_DATA_FOLDER, FP_GAME_PICTURES_FOLDER,
                                       FP_GAME_NOTIFICATION_NAME});
    fp::platform::chooseMessageLanguage();  // before any thread: it may set LANGUAGE
    auto parsed = fp::platform::parseCommandLine(std::vector<std::string>(argv, argv + argc),
                                                 FP_GAME_VERSION);
    if (!parsed.options) {
        std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    fp::Main::registerEntry();
    fp::KitCallTable::registerAll();  // for automation's kit-call
    return fp::platform::App(*parsed.options, fp::platform::builtInAssets()).run();
}
