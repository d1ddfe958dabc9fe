#pragma once
// The program: reads its options, loads the assets, installs the platform services, starts
// the game and runs the window loop or the automation loop until the end.

#include <filesystem>
#include <string>

#include "platform/CommandLine.hpp"

namespace fp::platform {

class App {
public:
    // `builtInAssets`: the assets folder used when --assets names none.
    App(Options options, std::filesystem::path builtInAssets)
        : options_(std::move(options)), builtInAssets_(std::move(builtInAssets)) {}

    // Runs until the window closes, `quit`, or the end of automation input. Returns the exit
    // code: 0 after a normal end, 1 when the assets cannot be loaded, 2 for a bad device
    // profile, 3 when no window can be had. Messages go to standard error.
    int run();

private:
    Options options_;
    std::filesystem::path builtInAssets_;
};

}  // namespace fp::platform
