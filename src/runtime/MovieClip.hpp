#pragma once
// A clip: a Sprite with numbered frames from 1, children placed by its Timeline, and frame
// scripts. A clip plays unless stopped: each tick a playing clip advances one frame,
// looping after the last.
//
// Arrival on a frame, each time exactly once: the children whose spans end are removed,
// the children whose spans begin are built, added and started (so their own first-frame
// scripts have run), then the frame's script runs. Arrivals happen at once inside
// gotoAndStop/gotoAndPlay (a goto inside a frame script runs the target's script inside
// that call, and the skipped frame is never drawn), at a tick for a playing clip, and for
// frame 1 right after the clip is built by create() (or at the first tick at the latest).
// A goto to the frame the clip stands on is no arrival. A play started during a tick's
// clip phase first moves the clip at the next tick.
//
// Frame numbers out of range are clamped. UI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "runtime/Sprite.hpp"
#include "runtime/Timeline.hpp"

namespace fp::runtime {

// A drawing inside a clip that shows the clip's frame (a progress fill): told the frame
// changed, it keeps the part of itself that this changed for the renderer, and marks itself.
class FrameDrawing {
public:
    virtual ~FrameDrawing() = default;
    virtual void clipFrameChanged() = 0;
};

class MovieClip : public Sprite {
public:
    MovieClip();
    explicit MovieClip(std::shared_ptr<const Timeline> timeline);
    ~MovieClip() override;

    // Builds a T and arrives on its first frame right after construction. `timeline` is
    // used when T's constructor set none.
    template <class T = MovieClip, class... Args>
    static std::shared_ptr<T> create(std::shared_ptr<const Timeline> timeline, Args&&... args) {
        static_assert(std::is_base_of_v<MovieClip, T>);
        int depth = ++constructionDepth();
        std::shared_ptr<T> clip;
        try {
            clip = std::make_shared<T>(std::forward<Args>(args)...);
        } catch (...) {
            --constructionDepth();
            throw;
        }
        --constructionDepth();
        MovieClip& base = *clip;
        if (!base.timeline_ && timeline) base.setTimeline(std::move(timeline));
        if (!consumeDeferredStart(depth)) base.start();
        return clip;
    }
    template <class T = MovieClip>
    static std::shared_ptr<T> create() {
        return create<T>(std::shared_ptr<const Timeline>{});
    }

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const;
    bool isPlaying() const { return playing_ && totalFrames() > 1; }
    const std::shared_ptr<const Timeline>& timeline() const { return timeline_; }
    // Replaces the timeline; meant for construction time (before the first arrival).
    void setTimeline(std::shared_ptr<const Timeline> timeline);
    // For clips without a timeline: how many frames they have.
    void setTotalFrames(int n);

    void play();
    void stop();
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    // By frame label; an unknown label does nothing.
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(std::string_view label);
    void nextFrame() { gotoAndStop(currentFrame_ + 1); }
    void prevFrame() { gotoAndStop(currentFrame_ - 1); }

    // The script run on each arrival at `frame` (replacing an earlier one; none clears it).
    void addFrameScript(int frame, std::function<void()> script);
    // A member of this clip's own class as the script: addFrameScript(1, &Self::frame1).
    template <class O>
    requires std::is_base_of_v<MovieClip, O>
    void addFrameScript(int frame, void (O::*fn)()) {
        O* self = static_cast<O*>(this);
        addFrameScript(frame, [self, fn] { (self->*fn)(); });
    }

    // Arrives on frame 1 unless this clip already did; create() calls it.
    void start();
    bool started() const { return started_; }

    std::string_view kindName() const override { return "MovieClip"; }

private:
    // Arriving on a new frame tells the drawings in the clip that show its frame; what
    // else the frame changes (children placed, moved or gone) marks itself.
    void tellFrameDrawings();

    friend class ClipPlayer;
    friend class SymbolRegistry;

    void arrive(int frame);
    void place(int frame);
    // The placed children of this clip by placement, as far as one frame's building knows.
    struct PlacedOrder {
        std::unordered_map<const DisplayObject*, std::size_t> index;
        bool built = false;
        std::size_t highest = 0;  // the latest placement among them (when not empty)
    };
    void insertPlaced(std::size_t index, const std::shared_ptr<DisplayObject>& obj,
                      PlacedOrder& order);
    int clamp(int frame) const;
    void markPlaying();
    // Advance of the tick phase; `tick` is the tick being run.
    void advanceForTick(std::uint64_t tick);
    // A timeline builds a child and starts it once it is in place: the clip that the
    // builder creates at the builder's own nesting depth waits for that.
    static int& constructionDepth();
    static int& deferredDepth();
    static bool consumeDeferredStart(int depth);

    std::shared_ptr<const Timeline> timeline_;
    int totalFrames_ = 1;
    int currentFrame_ = 1;
    int pendingFrame_ = 1;
    bool playing_ = true;
    bool started_ = false;
    bool enrolled_ = false;
    std::uint64_t playSince_ = 0;
    std::vector<std::shared_ptr<const std::function<void()>>> scripts_;
    struct Placed {
        std::weak_ptr<DisplayObject> object;
        bool inSpan = false;
    };
    std::vector<Placed> placed_;
};

}  // namespace fp::runtime
