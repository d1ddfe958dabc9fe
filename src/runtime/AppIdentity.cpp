#include "runtime/AppIdentity.hpp"

#include <cctype>
#include <stdexcept>

namespace fp::runtime {
namespace {

AppIdentity& installed() {
    static AppIdentity identity{"game", "Game", "a game", "game", "game", "Game"};
    return identity;
}

}  // namespace

const AppIdentity& AppIdentity::current() {
    return installed();
}

bool AppIdentity::isPlainName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

void AppIdentity::install(AppIdentity identity) {
    const std::pair<const char*, const std::string*> names[] = {
        {"program", &identity.program},
        {"dataFolder", &identity.dataFolder},
        {"picturesFolder", &identity.picturesFolder}};
    for (const auto& [field, value] : names)
        if (!isPlainName(*value))
            throw std::invalid_argument(std::string("the application's ") + field + " \"" + *value +
                                        "\" is not one plain file name");
    if (identity.title.empty()) identity.title = identity.program;
    if (identity.notificationName.empty()) identity.notificationName = identity.title;
    installed() = std::move(identity);
}

}  // namespace fp::runtime
