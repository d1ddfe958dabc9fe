#pragma once
// Puts a library's symbols into the runtime's symbol registry, so symbols can be built by
// name, with the drawings of a backend (DrawingMaker: the desktop's cairo and librsvg
// graphics, the browser's canvas ones).
//
// Every symbol gets a timeline carrying its class name (so a game class registered under
// that name builds it) and its params. Clips place their graphics and named instances by
// spans. Buttons are SimpleButtons with their up, over, down and hit looks. Reveal and
// progress symbols are clips holding one procedural drawing that follows the clip's frame
// (frame k of N shows k/N of the painting, or of the fill); a reveal clip also gets the
// frame scripts of its scripted kind (stop on every frame but the "noStop" ones; "show"
// parent members, "hideSelf", stop the parent's "bar"), which replace any frame scripts
// its class set. Images are Bitmaps of the drawn picture; bytes are served through
// EmbeddedBytes. Instances placed by a timeline are built through instantiate(), so all of
// this holds for them; code should build symbols with instantiate() too. UI thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "render/SymbolLibrary.hpp"
#include "render/api/TextMaker.hpp"
#include "runtime/BitmapData.hpp"
#include "runtime/DisplayObject.hpp"

namespace fp::render {

// What a backend makes of the drawings a library names.
class DrawingMaker {
public:
    using Build = std::function<std::shared_ptr<runtime::DisplayObject>()>;
    virtual ~DrawingMaker() = default;
    // Builds a placed drawing (a path under art/).
    virtual Build art(const std::string& path) const = 0;
    // Builds the one drawing of a reveal symbol, and of a progress symbol.
    virtual Build reveal(const SymbolSpec& symbol) const = 0;
    virtual Build progress(const SymbolSpec& symbol) const = 0;
    // The picture of an image symbol, at its size.
    virtual std::shared_ptr<runtime::BitmapData> picture(const SymbolSpec& symbol) const = 0;
    // What code that only sees render/api makes text with.
    virtual std::shared_ptr<const TextMaker> textMaker() const = 0;
};

class SymbolInstaller {
public:
    // Installs every symbol of `library` into the registry (replacing symbols of the same
    // name), serves its bytes through EmbeddedBytes and text made in code through the
    // maker's TextMaker. Factories that game classes registered stay.
    static void install(std::shared_ptr<const SymbolLibrary> library,
                        std::shared_ptr<const DrawingMaker> maker);
    // Builds symbol `name` as a timeline would place it, started on its first frame. None
    // when it is unknown. Symbols of an installed library get their looks and scripts; any
    // other registry symbol is built by the registry alone.
    static std::shared_ptr<runtime::DisplayObject> instantiate(std::string_view name);
};

}  // namespace fp::render
