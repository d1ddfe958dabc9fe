#include "runtime/MovieClip.hpp"

#include <algorithm>
#include <utility>

#include "runtime/ClipPlayer.hpp"
#include "runtime/SymbolRegistry.hpp"
#include "runtime/Ticker.hpp"

namespace fp::runtime {

MovieClip::MovieClip() {
    ClipPlayer::instance().enroll(*this);
}

MovieClip::MovieClip(std::shared_ptr<const Timeline> timeline) : MovieClip() {
    setTimeline(std::move(timeline));
}

MovieClip::~MovieClip() = default;

int& MovieClip::constructionDepth() {
    static int depth = 0;
    return depth;
}

int& MovieClip::deferredDepth() {
    static int depth = 0;
    return depth;
}

bool MovieClip::consumeDeferredStart(int depth) {
    if (deferredDepth() != depth) return false;
    deferredDepth() = 0;
    return true;
}

void MovieClip::setTimeline(std::shared_ptr<const Timeline> timeline) {
    timeline_ = std::move(timeline);
    placed_.assign(timeline_ ? timeline_->placements.size() : 0, Placed{});
}

void MovieClip::setTotalFrames(int n) {
    totalFrames_ = std::max(1, n);
}

int MovieClip::totalFrames() const {
    return timeline_ ? std::max(1, timeline_->totalFrames) : totalFrames_;
}

int MovieClip::clamp(int frame) const {
    return std::clamp(frame, 1, totalFrames());
}

void MovieClip::markPlaying() {
    playing_ = true;
    playSince_ = Ticker::instance().tickCount();
    ClipPlayer::instance().enroll(*this);
}

void MovieClip::play() {
    markPlaying();
}

void MovieClip::stop() {
    playing_ = false;
}

void MovieClip::gotoAndStop(int frame) {
    playing_ = false;
    if (!started_) {
        pendingFrame_ = clamp(frame);
        return;
    }
    frame = clamp(frame);
    if (frame != currentFrame_) arrive(frame);
}

void MovieClip::gotoAndPlay(int frame) {
    markPlaying();
    if (!started_) {
        pendingFrame_ = clamp(frame);
        return;
    }
    frame = clamp(frame);
    if (frame != currentFrame_) arrive(frame);
}

void MovieClip::gotoAndStop(std::string_view label) {
    if (!timeline_) return;
    if (auto it = timeline_->labels.find(label); it != timeline_->labels.end()) {
        gotoAndStop(it->second);
    }
}

void MovieClip::gotoAndPlay(std::string_view label) {
    if (!timeline_) return;
    if (auto it = timeline_->labels.find(label); it != timeline_->labels.end()) {
        gotoAndPlay(it->second);
    }
}

void MovieClip::addFrameScript(int frame, std::function<void()> script) {
    if (frame < 1) return;
    auto index = static_cast<std::size_t>(frame - 1);
    if (scripts_.size() <= index) scripts_.resize(index + 1);
    scripts_[index] =
        script ? std::make_shared<const std::function<void()>>(std::move(script)) : nullptr;
}

void MovieClip::start() {
    if (started_) return;
    started_ = true;
    if (playing_) playSince_ = Ticker::instance().tickCount();
    arrive(clamp(pendingFrame_));
}

void MovieClip::advanceForTick(std::uint64_t tick) {
    if (!playing_ || playSince_ >= tick || totalFrames() <= 1) return;
    arrive(currentFrame_ >= totalFrames() ? 1 : currentFrame_ + 1);
}

void MovieClip::tellFrameDrawings() {
    for (const auto& child : children())
        if (auto* drawing = dynamic_cast<FrameDrawing*>(child.get())) drawing->clipFrameChanged();
}

void MovieClip::arrive(int frame) {
    auto self = weak_from_this().lock();  // a script may drop the last reference
    const int previous = currentFrame_;
    currentFrame_ = frame;
    if (previous != frame) tellFrameDrawings();
    place(frame);
    if (currentFrame_ != frame) return;  // a child's first-frame script moved this clip on
    auto index = static_cast<std::size_t>(frame - 1);
    if (index < scripts_.size() && scripts_[index]) {
        auto script = scripts_[index];  // the script may replace itself
        (*script)();
    }
}

void MovieClip::place(int frame) {
    if (!timeline_) return;
    auto keep = timeline_;  // a script may swap the timeline while children start
    // Artwork whose symbols contain themselves (directly or through others) must not
    // build forever: a timeline already being built further up places nothing.
    static std::vector<const Timeline*> building;
    if (std::find(building.begin(), building.end(), keep.get()) != building.end()) return;
    building.push_back(keep.get());
    struct Pop {
        ~Pop() { building.pop_back(); }
    } pop;
    const auto& placements = keep->placements;
    for (std::size_t i = 0; i < placements.size() && i < placed_.size(); ++i) {
        if (placements[i].covers(frame) || !placed_[i].inSpan) continue;
        placed_[i].inSpan = false;
        if (auto old = placed_[i].object.lock(); old && old->parent() == this) removeChild(old);
        placed_[i].object.reset();
    }
    PlacedOrder order;
    for (std::size_t i = 0; i < placements.size() && i < placed_.size(); ++i) {
        const Placement& p = placements[i];
        if (!p.covers(frame) || placed_[i].inSpan) continue;
        if (currentFrame_ != frame) return;  // a child's script moved this clip on
        placed_[i].inSpan = true;
        std::shared_ptr<DisplayObject> obj;
        {
            struct Defer {
                int saved = std::exchange(deferredDepth(), constructionDepth() + 1);
                ~Defer() { deferredDepth() = saved; }
            } defer;
            obj = p.build ? p.build() : SymbolRegistry::instance().instantiate(p.symbol);
        }
        if (!obj) continue;
        p.applyTo(*obj);
        placed_[i].object = obj;
        insertPlaced(i, obj, order);
        if (auto* clip = dynamic_cast<MovieClip*>(obj.get())) clip->start();
    }
}

// Keeps timeline children in placement order: below the first placed child that comes
// later in the list, else just above the last one that comes earlier, else at the bottom.
// `order` is built once per frame: a frame built in placement order puts each child on top
// at once (linear in the placements), any other insert scans the children once.
void MovieClip::insertPlaced(std::size_t index, const std::shared_ptr<DisplayObject>& obj,
                             PlacedOrder& order) {
    if (!order.built) {
        order.built = true;
        for (std::size_t j = 0; j < placed_.size(); ++j) {
            auto o = placed_[j].object.lock();
            if (!o || j == index || o->parent() != this) continue;
            order.index[o.get()] = j;
            order.highest = std::max(order.highest, j);
        }
    }
    // A child's script may have changed the children or freed a mapped one since.
    auto placementOf = [&](const DisplayObject* child) -> long {
        auto found = order.index.find(child);
        if (found == order.index.end()) return -1;
        if (placed_[found->second].object.lock().get() != child) return -1;
        return static_cast<long>(found->second);
    };
    const auto& kids = children();
    const auto remember = [&] {
        order.highest = order.index.empty() ? index : std::max(order.highest, index);
        order.index[obj.get()] = index;
    };
    if (!kids.empty() && !order.index.empty() && order.highest < index &&
        placementOf(kids.back().get()) == static_cast<long>(order.highest)) {
        addChild(obj);
        remember();
        return;
    }
    int at = 0;
    for (int c = 0; c < numChildren(); ++c) {
        long j = placementOf(kids[static_cast<std::size_t>(c)].get());
        if (j < 0 || j == static_cast<long>(index)) continue;
        if (j > static_cast<long>(index)) {
            at = c;
            break;
        }
        at = c + 1;
    }
    addChildAt(obj, at);
    remember();
}

}  // namespace fp::runtime
