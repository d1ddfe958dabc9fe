// facepaint: the program entry. Parses the command line and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Main.hpp"
#include "hostkit/api/KitCallTable.hpp"
#include "platform/App.hpp"
#include "platform/BuiltInAssets.hpp"
#include "platform/CommandLine.hpp"

int main(int argc, char** argv) {
    auto parsed = fp::platform::parseCommandLine(std::vector<std::string>(argv, argv + argc));
    if (!parsed.options) {
        std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    fp::Main::registerEntry();
    fp::KitCallTable::registerAll();  // for automation's kit-call
    return fp::platform::App(*parsed.options, fp::platform::builtInAssets()).run();
}
