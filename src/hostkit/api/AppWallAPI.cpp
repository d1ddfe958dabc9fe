#include "hostkit/api/AppWallAPI.hpp"

#include "hostkit/api/HostCommands.hpp"

namespace fp {

void AppWallAPI::showLogo() {
    HostCommands::send("showLogo");
}

void AppWallAPI::hideLogo() {
    HostCommands::send("hideLogo");
}

void AppWallAPI::open() {
    HostCommands::send("open");
}

}  // namespace fp
