#pragma once
// Puts the artwork into the runtime's symbol registry, so symbols can be built by name.
//
// Every symbol gets a timeline carrying its class name (so a game class registered under
// that name builds it) and its params. Clips place their graphics and named instances by
// spans. Buttons are SimpleButtons with their up, over, down and hit looks. Reveal and
// progress symbols are clips holding one procedural drawing that follows the clip's frame
// (frame k of N shows k/N of the painting, or of the fill); a reveal clip also gets the
// frame scripts of its scripted kind (stop on every frame but the "noStop" ones; "show"
// parent members, "hideSelf", stop the parent's "bar"), which replace any frame scripts
// its class set. Images are Bitmaps of the rasterised picture; bytes are served through
// EmbeddedBytes. Instances placed by a timeline are built through instantiate(), so all of
// this holds for them; code should build symbols with instantiate() too. UI thread only.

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
