// star-jar: the program entry. The same few lines start any game on the kit.
#include <cstdio>
#include <string>
#include <vector>

#include "StarJar.hpp"
#include "hostkit/api/KitCallTable.hpp"
#include "platform/App.hpp"
#include "platform/BuiltInAssets.hpp"
#include "platform/CommandLine.hpp"
#include "runtime/AppIdentity.hpp"

int main(int argc, char** argv) {
    fp::runtime::AppIdentity::install({FP_GAME_PROGRAM, FP_GAME_TITLE, FP_GAME_DESCRIPTION,
                                       FP_GAME_DATA_FOLDER, FP_GAME_PICTURES_FOLDER,
                                       FP_GAME_NOTIFICATION_NAME});
    auto parsed = fp::platform::parseCommandLine(std::vector<std::string>(argv, argv + argc));
    if (!parsed.options) {
        std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    starjar::StarJar::registerEntry();
    fp::KitCallTable::registerAll();
    return fp::platform::App(*parsed.options, fp::platform::builtInAssets()).run();
}
