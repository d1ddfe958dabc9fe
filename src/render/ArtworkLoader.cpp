#include "render/ArtworkLoader.hpp"

#include <algorithm>
#include <cstring>
#include <set>

#include "render/ArtGraphic.hpp"
#include "render/MemberCheck.hpp"
#include "render/ProgressGraphic.hpp"
#include "render/RevealGraphic.hpp"
#include "render/TextGraphic.hpp"
#include "render/api/EmbeddedBytes.hpp"
#include "runtime/Bitmap.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/SimpleButton.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/ValueJson.hpp"

namespace fp::render {

using runtime::DisplayObject;
using runtime::MovieClip;
using runtime::Placement;
using runtime::SymbolRegistry;
using runtime::Timeline;

namespace {

// The installed library; instances built from its timelines read it.
std::shared_ptr<const ArtworkLibrary>& installed() {
    static std::shared_ptr<const ArtworkLibrary> library;
    return library;
}

class LibraryBytes final : public EmbeddedBytes {
public:
    explicit LibraryBytes(std::shared_ptr<const ArtworkLibrary> library)
        : library_(std::move(library)) {}
    runtime::Value bytes(std::string_view name) const override {
        const auto* b = library_->bytes(name);
        return b ? runtime::Value(*b) : runtime::Value();
    }

private:
    std::shared_ptr<const ArtworkLibrary> library_;
};

Placement placementOf(const PlacementSpec& p, const ArtworkLibrary& library) {
    Placement out;
    out.name = p.name;
    out.firstFrame = p.from;
    out.lastFrame = p.to;
    out.x = p.x;
    out.y = p.y;
    out.scaleX = p.scaleX;
    out.scaleY = p.scaleY;
    out.rotation = p.rotation;
    out.alpha = p.alpha;
    out.visible = p.visible;
    if (!p.art.empty()) {
        out.build = [art = library.art(p.art)] { return std::make_shared<ArtGraphic>(art); };
    } else {
        out.symbol = p.symbol;
        out.build = [symbol = p.symbol] { return ArtworkLoader::instantiate(symbol); };
    }
    return out;
}

// Starts clips inside `o` that were built while a start was held back for another one.
void startClips(DisplayObject& o) {
    if (auto* clip = dynamic_cast<MovieClip*>(&o); clip && !clip->started()) clip->start();
    if (auto* c = o.asContainer()) {
        for (const auto& child : c->children()) startClips(*child);
    }
}

// One button look: its placements in a sprite, each placed as a timeline would.
std::shared_ptr<DisplayObject> buildLook(const std::vector<PlacementSpec>& specs,
                                         const ArtworkLibrary& library) {
    auto look = std::make_shared<runtime::Sprite>();
    for (const PlacementSpec& spec : specs) {
        Placement p = placementOf(spec, library);
        std::shared_ptr<DisplayObject> obj = p.build();
        if (!obj) continue;
        p.applyTo(*obj);
        look->addChild(obj);
    }
    return look;
}

void giveLooks(runtime::SimpleButton& button, const SymbolSpec& s, const ArtworkLibrary& library) {
    std::shared_ptr<DisplayObject> looks[4];
    for (int i = 0; i < 4; ++i) {
        looks[i] = buildLook(s.looks[i], library);
        startClips(*looks[i]);
    }
    button.setUpLook(looks[kLookUp]);
    button.setOverLook(looks[kLookOver]);
    button.setDownLook(looks[kLookDown]);
    button.setHitLook(looks[kLookHit]);
}

bool listed(const std::vector<int>& frames, int frame) {
    return std::find(frames.begin(), frames.end(), frame) != frames.end();
}

// The script a reveal clip runs on arriving at `frame`.
void revealFrame(const std::weak_ptr<MovieClip>& weak, const RevealScript& script, int frame) {
    auto clip = weak.lock();
    if (!clip) return;
    if (!listed(script.noStop, frame)) clip->stop();
    runtime::DisplayObjectContainer* parent = clip->parent();
    for (const auto& [member, frames] : script.show) {
        if (!parent || !listed(frames, frame)) continue;
        if (auto target = parent->getChildByName(member)) target->setVisible(true);
    }
    if (listed(script.hideSelf, frame)) clip->setVisible(false);
    if (parent && listed(script.stopBar, frame)) {
        if (auto bar = parent->getChildByNameAs<MovieClip>("bar")) bar->stop();
    }
}

void giveRevealScripts(MovieClip& clip, const SymbolSpec& s) {
    auto script = std::make_shared<const RevealScript>(s.script);
    auto weak = std::weak_ptr<MovieClip>(clip.sharedAs<MovieClip>());
    for (int frame = 1; frame <= s.frames; ++frame) {
        clip.addFrameScript(frame, [weak, script, frame] { revealFrame(weak, *script, frame); });
    }
    // Built outside a timeline, the clip has already arrived on frame 1 without its script.
    if (clip.started() && clip.currentFrame() == 1) revealFrame(weak, *script, 1);
}

// The one drawing of a reveal or progress clip: on every frame, at the symbol's offset.
Placement wholeSpan(const SymbolSpec& s, std::function<std::shared_ptr<DisplayObject>()> build) {
    Placement p;
    p.firstFrame = 1;
    p.lastFrame = s.frames;
    p.x = s.x;
    p.y = s.y;
    p.build = std::move(build);
    return p;
}

std::shared_ptr<Timeline> timelineOf(const SymbolSpec& s,
                                     const std::shared_ptr<const ArtworkLibrary>& shared) {
    const ArtworkLibrary& library = *shared;
    auto tl = std::make_shared<Timeline>();
    tl->className = s.className;
    tl->totalFrames = s.frames;
    tl->params = runtime::ValueJson::fromJson(s.params).asRecord();
    switch (s.kind) {
        case SymbolKind::Clip:
            for (const PlacementSpec& p : s.placements) {
                tl->placements.push_back(placementOf(p, library));
            }
            break;
        case SymbolKind::Reveal:
            tl->placements.push_back(
                wholeSpan(s, [art = library.art(s.art), name = s.name, lib = shared] {
                    return std::make_shared<RevealGraphic>(art, lib->strokes(name));
                }));
            break;
        case SymbolKind::Progress:
            tl->placements.push_back(wholeSpan(
                s,
                [fill = library.art(s.art), back = s.back.empty() ? nullptr : library.art(s.back)] {
                    return std::make_shared<ProgressGraphic>(fill, back);
                }));
            break;
        case SymbolKind::Button:
        case SymbolKind::Image:
        case SymbolKind::Bytes:
            break;
    }
    return tl;
}

std::shared_ptr<runtime::BitmapData> bitmapOf(const Image& picture) {
    auto data = std::make_shared<runtime::BitmapData>(picture.width(), picture.height(), 0u);
    if (data->empty()) return data;
    cairo_surface_flush(picture.surface());
    const unsigned char* src = cairo_image_surface_get_data(picture.surface());
    for (int y = 0; y < picture.height(); ++y) {
        std::memcpy(data->pixels().data() + static_cast<size_t>(y) * picture.width(),
                    src + static_cast<size_t>(y) * picture.stride(),
                    static_cast<size_t>(picture.width()) * 4);
    }
    data->touch();
    return data;
}

void installSymbol(const SymbolSpec& s, const std::shared_ptr<const ArtworkLibrary>& library,
                   SymbolRegistry& registry) {
    switch (s.kind) {
        case SymbolKind::Clip:
        case SymbolKind::Reveal:
        case SymbolKind::Progress:
            registry.defineTimeline(s.name, timelineOf(s, library));
            break;
        case SymbolKind::Button:
            // A timeline too, so a game class can bind to the button by its class name.
            registry.defineTimeline(s.name, timelineOf(s, library));
            registry.registerFactory(s.name, [name = s.name, library](const auto&) {
                auto button = std::make_shared<runtime::SimpleButton>();
                giveLooks(*button, *library->symbol(name), *library);
                return std::shared_ptr<DisplayObject>(button);
            });
            break;
        case SymbolKind::Image: {
            // Made when first built: a start makes only the pictures its first screen shows.
            auto data = std::make_shared<std::shared_ptr<runtime::BitmapData>>();
            registry.registerFactory(s.name, [data, library, name = s.name](const auto&) {
                if (!*data) *data = bitmapOf(*library->picture(name));
                return std::shared_ptr<DisplayObject>(
                    std::make_shared<runtime::Bitmap>(*data, true));
            });
            break;
        }
        case SymbolKind::Bytes:
            break;
    }
}

}  // namespace

std::shared_ptr<const ArtworkLibrary> ArtworkLoader::load(const std::filesystem::path& assetsDir,
                                                          ArtReading reading) {
    return checkAndInstall(ArtworkLibrary::load(assetsDir, reading));
}

std::shared_ptr<const ArtworkLibrary> ArtworkLoader::checkAndInstall(
    std::shared_ptr<const ArtworkLibrary> library) {
    checkRequiredMembers(*library, SymbolRegistry::instance());
    install(library);
    return library;
}

void ArtworkLoader::check(const std::filesystem::path& assetsDir) {
    checkRequiredMembers(*ArtworkLibrary::load(assetsDir), SymbolRegistry::instance());
}

void ArtworkLoader::install(std::shared_ptr<const ArtworkLibrary> library) {
    if (!library) return;
    SymbolRegistry& registry = SymbolRegistry::instance();
    for (const SymbolSpec& s : library->symbols()) installSymbol(s, library, registry);
    EmbeddedBytes::install(std::make_shared<LibraryBytes>(library));
    TextMaker::install(std::make_shared<TextGraphicMaker>());
    installed() = std::move(library);
}

std::shared_ptr<DisplayObject> ArtworkLoader::instantiate(std::string_view name) {
    std::shared_ptr<DisplayObject> obj = SymbolRegistry::instance().instantiate(name);
    const std::shared_ptr<const ArtworkLibrary>& library = installed();
    const SymbolSpec* s = library ? library->symbol(name) : nullptr;
    if (!obj || !s) return obj;
    if (s->kind == SymbolKind::Button) {
        // A game class built the button: give it the drawn looks unless it has its own.
        auto* button = dynamic_cast<runtime::SimpleButton*>(obj.get());
        if (button && !button->hitLook()) giveLooks(*button, *s, *library);
    }
    if (s->kind == SymbolKind::Reveal) {
        if (auto* clip = dynamic_cast<MovieClip*>(obj.get())) giveRevealScripts(*clip, *s);
    }
    return obj;
}

}  // namespace fp::render
