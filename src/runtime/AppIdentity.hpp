#pragma once
// Who the program is: the names a game built on the kit gives itself in its application
// descriptor (program, title, data and pictures folders, the name its notifications carry).
// The game's entry installs it once before anything else runs; the platform and the host
// read it wherever a name reaches the outside (files, folders, windows, messages).

#include <string>
#include <string_view>

namespace fp::runtime {

struct AppIdentity {
    std::string program;           // binary, messages, file-name prefixes: "facepaint"
    std::string title;             // window title: "Face Paint"
    std::string description;       // one line for --help
    std::string dataFolder;        // the per-user data folder's name
    std::string picturesFolder;    // the gallery's subfolder of the Pictures folder
    std::string notificationName;  // the application name desktop notifications show

    // The identity installed by the entry; a neutral one ("game") before that.
    static const AppIdentity& current();
    // Throws std::invalid_argument when a name that becomes part of a path is not one plain
    // file name (empty, a dot name, a separator, a character outside [A-Za-z0-9._-]).
    static void install(AppIdentity identity);

    static bool isPlainName(std::string_view name);
};

}  // namespace fp::runtime
