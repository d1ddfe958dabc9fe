#pragma once
// The clip phase of a tick: every playing clip, on the stage or not, advances one frame
// (in the order the clips were made); a clip made without create() arrives on its first
// frame here. Never keeps a clip alive. UI thread only.

#include <cstdint>
#include <memory>
#include <vector>

namespace fp::runtime {

class MovieClip;

class ClipPlayer {
public:
    // The frame loop's own (Ticker owns it).
    static ClipPlayer& instance();

    void enroll(MovieClip& clip);
    void advance(std::uint64_t tick);
    void clear();
    std::size_t enrolledCount() const { return entries_.size(); }
    // Whether the next tick moves a clip: one still to arrive on its first frame, or one
    // playing through more than one frame.
    bool anyMoving() const;

private:
    struct Entry {
        MovieClip* clip;
        std::weak_ptr<const void> life;
    };
    std::vector<Entry> entries_;
    std::vector<Entry> pass_;
    bool advancing_ = false;
};

}  // namespace fp::runtime
