#pragma once
// Puts the artwork into the runtime's symbol registry with cairo's and librsvg's drawings
// (SymbolInstaller.hpp says what each kind of symbol becomes), so symbols can be built by
// name. UI thread only.

#include <filesystem>
#include <memory>
#include <string_view>

#include "render/ArtworkLibrary.hpp"
#include "runtime/DisplayObject.hpp"
#include "runtime/SymbolRegistry.hpp"

namespace fp::render {

class ArtworkLoader {
public:
    // Reads `assetsDir` (see ArtworkLibrary::load), checks that its symbols hold the
    // members the registered code reaches in them (MemberCheck), and installs it. Throws
    // ArtworkError naming the file and the fault.
    static std::shared_ptr<const ArtworkLibrary> load(const std::filesystem::path& assetsDir,
                                                      ArtReading reading = ArtReading::AtLoad);
    // Checks a library read by ArtworkLibrary::load as load() does, and installs it. Throws
    // ArtworkError naming the file and the fault.
    static std::shared_ptr<const ArtworkLibrary> checkAndInstall(
        std::shared_ptr<const ArtworkLibrary> library);
    // Reads and checks `assetsDir` as load() does, and installs nothing. Throws ArtworkError
    // naming the file and the fault.
    static void check(const std::filesystem::path& assetsDir);
    // Installs every symbol of `library` into the registry (replacing symbols of the same
    // name), serves its bytes through EmbeddedBytes and text made in code through
    // TextMaker. Factories that game classes registered stay.
    static void install(std::shared_ptr<const ArtworkLibrary> library);

    // Builds symbol `name` as a timeline would place it, started on its first frame. None
    // when it is unknown. Symbols of an installed library get their looks and scripts; any
    // other registry symbol is built by the registry alone.
    static std::shared_ptr<runtime::DisplayObject> instantiate(std::string_view name);
};

}  // namespace fp::render
