#pragma once
// Where the assets that ship with the program are, found from the program's own location
// so that nothing of the build's folders is built into it: installed, `share/facepaint`
// beside the `bin` folder of the prefix; in a build folder, the `assets` link the build
// puts beside the binary. The translations' catalogues likewise: `share/locale` installed,
// the build's `locale` folder beside the binary.

#include <filesystem>

namespace fp::platform {

// The first of those places under `programFolder` that holds an application descriptor; the
// installed place when none does (a start then fails naming it).
std::filesystem::path builtInAssetsBeside(const std::filesystem::path& programFolder);

// The same for the running program (SDL's base path, the folder of /proc/self/exe here).
std::filesystem::path builtInAssets();

// The build's `locale` folder under `programFolder` when there is one, else the installed place.
std::filesystem::path builtInLocalesBeside(const std::filesystem::path& programFolder);

// The same for the running program.
std::filesystem::path builtInLocales();

}  // namespace fp::platform
