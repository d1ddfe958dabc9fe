#pragma once
// What the scene and a frame's rules ask of the content of an item, whatever draws it: its
// bounds, the digest of its look and the opaque pixels it covers through a device transform,
// a version for changes made without a mark, the damage it reported of itself, and the art
// it still uses. Each drawing backend derives its contents (with their own drawing) from
// this and hands the scene the factory that makes them; `ContentCaches` is that backend's
// own (what its contents draw from), passed through untouched.

#include <cstdint>
#include <memory>
#include <vector>

#include "render/Look.hpp"
#include "render/PixelRect.hpp"
#include "runtime/DisplayObject.hpp"
#include "runtime/Matrix.hpp"
#include "runtime/Rect.hpp"

namespace fp::render {

struct ContentCaches;

class SceneContent {
public:
    virtual ~SceneContent() = default;

    // In the object's own space.
    runtime::Rect bounds() const { return object_.contentBounds(); }
    // The digest (render/Look.hpp) of what it draws through the device transform `m`.
    virtual std::uint64_t look(ContentCaches&, const runtime::Matrix&, double) const {
        return kUnknownLook;
    }
    // The device pixels it covers with fully opaque ones through `m`.
    virtual PixelRect cover(ContentCaches&, const runtime::Matrix&, double) const { return {}; }
    // Tells the caches which drawings it still uses.
    virtual void keepArt(ContentCaches&) const {}
    // A number that changes when what it draws from changes without a mark (a bitmap's
    // pixels touch()ed).
    virtual std::uint64_t version() const { return 0; }
    // Before a frame: makes what it draws from at the device transform `m` (never made while
    // drawing).
    virtual void prepare(ContentCaches&, const runtime::Matrix&) const {}
    // The damage it reported since the last call: true when only `parts` (appended, own
    // space) changed, false when it cannot say (then all of it did).
    virtual bool takeDamage(std::vector<runtime::Rect>&) const { return false; }

protected:
    explicit SceneContent(runtime::DisplayObject& object) : object_(object) {}
    runtime::DisplayObject& object_;
};

// Makes the content of an object; none when it draws nothing itself (a plain container).
using ContentFactory = std::unique_ptr<SceneContent> (*)(runtime::DisplayObject&);

}  // namespace fp::render
