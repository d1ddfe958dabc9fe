#include "render/SymbolInstaller.hpp"

#include <algorithm>

#include "render/api/EmbeddedBytes.hpp"
#include "runtime/Bitmap.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/SimpleButton.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/SymbolRegistry.hpp"
#include "runtime/ValueJson.hpp"

namespace fp::render {

using runtime::DisplayObject;
using runtime::MovieClip;
using runtime::Placement;
using runtime::SymbolRegistry;
using runtime::Timeline;

namespace {


// What is installed; instances built from its timelines read it.
struct Installed {
    std::shared_ptr<const SymbolLibrary> library;
    std::shared_ptr<const DrawingMaker> maker;
};
Installed& installed() {
    static Installed now;
    return now;
}

class LibraryBytes final : public EmbeddedBytes {
public:
    explicit LibraryBytes(std::shared_ptr<const SymbolLibrary> library)
        : library_(std::move(library)) {}
    runtime::Value bytes(std::string_view name) const override {
        const auto* b = library_->bytes(name);
        return b ? runtime::Value(*b) : runtime::Value();
    }

private:
    std::shared_ptr<const SymbolLibrary> library_;
};

Placement placementOf(const PlacementSpec& p, const DrawingMaker& maker) {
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
        out.build = maker.art(p.art);
    } else {
        out.symbol = p.symbol;
        out.build = [symbol = p.symbol] { return SymbolInstaller::instantiate(symbol); };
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
                                         const DrawingMaker& maker) {
    auto look = std::make_shared<runtime::Sprite>();
    for (const PlacementSpec& spec : specs) {
        Placement p = placementOf(spec, maker);
        std::shared_ptr<DisplayObject> obj = p.build();
        if (!obj) continue;
        p.applyTo(*obj);
        look->addChild(obj);
    }
    return look;
}

void giveLooks(runtime::SimpleButton& button, const SymbolSpec& s, const DrawingMaker& maker) {
    std::shared_ptr<DisplayObject> looks[4];
    for (int i = 0; i < 4; ++i) {
        looks[i] = buildLook(s.looks[i], maker);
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

std::shared_ptr<Timeline> timelineOf(const SymbolSpec& s, const DrawingMaker& maker) {
    auto tl = std::make_shared<Timeline>();
    tl->className = s.className;
    tl->totalFrames = s.frames;
    tl->params = runtime::ValueJson::fromJson(s.params).asRecord();
    switch (s.kind) {
        case SymbolKind::Clip:
            for (const PlacementSpec& p : s.placements) {
                tl->placements.push_back(placementOf(p, maker));
            }
            break;
        case SymbolKind::Reveal:
            tl->placements.push_back(wholeSpan(s, maker.reveal(s)));
            break;
        case SymbolKind::Progress:
            tl->placements.push_back(wholeSpan(s, maker.progress(s)));
            break;
        case SymbolKind::Button:
        case SymbolKind::Image:
        case SymbolKind::Bytes:
            break;
    }
    return tl;
}

void installSymbol(const SymbolSpec& s, const std::shared_ptr<const SymbolLibrary>& library,
                   const std::shared_ptr<const DrawingMaker>& maker, SymbolRegistry& registry) {
    switch (s.kind) {
        case SymbolKind::Clip:
        case SymbolKind::Reveal:
        case SymbolKind::Progress:
            registry.defineTimeline(s.name, timelineOf(s, *maker));
            break;
        case SymbolKind::Button:
            // A timeline too, so a game class can bind to the button by its class name.
            registry.defineTimeline(s.name, timelineOf(s, *maker));
            registry.registerFactory(s.name, [name = s.name, library, maker](const auto&) {
                auto button = std::make_shared<runtime::SimpleButton>();
                giveLooks(*button, *library->symbol(name), *maker);
                return std::shared_ptr<DisplayObject>(button);
            });
            break;
        case SymbolKind::Image: {
            // Made when first built: a start makes only the pictures its first screen shows.
            auto data = std::make_shared<std::shared_ptr<runtime::BitmapData>>();
            registry.registerFactory(s.name, [data, library, maker, name = s.name](const auto&) {
                if (!*data) *data = maker->picture(*library->symbol(name));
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

void SymbolInstaller::install(std::shared_ptr<const SymbolLibrary> library,
                              std::shared_ptr<const DrawingMaker> maker) {
    if (!library || !maker) return;
    SymbolRegistry& registry = SymbolRegistry::instance();
    for (const SymbolSpec& s : library->symbols()) installSymbol(s, library, maker, registry);
    EmbeddedBytes::install(std::make_shared<LibraryBytes>(library));
    TextMaker::install(maker->textMaker());
    installed() = {std::move(library), std::move(maker)};
}

std::shared_ptr<DisplayObject> SymbolInstaller::instantiate(std::string_view name) {
    std::shared_ptr<DisplayObject> obj = SymbolRegistry::instance().instantiate(name);
    const Installed& now = installed();
    const SymbolSpec* s = now.library ? now.library->symbol(name) : nullptr;
    if (!obj || !s) return obj;
    if (s->kind == SymbolKind::Button) {
        // A game class built the button: give it the drawn looks unless it has its own.
        auto* button = dynamic_cast<runtime::SimpleButton*>(obj.get());
        if (button && !button->hitLook()) giveLooks(*button, *s, *now.maker);
    }
    if (s->kind == SymbolKind::Reveal) {
        if (auto* clip = dynamic_cast<MovieClip*>(obj.get())) giveRevealScripts(*clip, *s);
    }
    return obj;
}

}  // namespace fp::render
