#include "runtime/ClipPlayer.hpp"

#include <algorithm>

#include "runtime/MovieClip.hpp"
#include "runtime/Ticker.hpp"

namespace fp::runtime {

ClipPlayer& ClipPlayer::instance() {
    return Ticker::instance().clips();
}

void ClipPlayer::enroll(MovieClip& clip) {
    if (clip.enrolled_) return;
    clip.enrolled_ = true;
    entries_.push_back({&clip, clip.lifeToken()});
}

void ClipPlayer::advance(std::uint64_t tick) {
    if (advancing_) return;
    advancing_ = true;
    struct Reset {
        ClipPlayer* self;
        ~Reset() {
            self->pass_.clear();
            self->advancing_ = false;
        }
    } reset{this};
    std::erase_if(entries_, [](const Entry& e) {
        if (e.life.expired()) return true;
        if (e.clip->started_ && !e.clip->playing_) {
            e.clip->enrolled_ = false;
            return true;
        }
        return false;
    });
    pass_.assign(entries_.begin(), entries_.end());
    for (const auto& e : pass_) {
        auto life = e.life.lock();
        if (!life) continue;
        auto hold = e.clip->weak_from_this().lock();
        if (!e.clip->started_) {
            e.clip->start();
        } else {
            e.clip->advanceForTick(tick);
        }
    }
}

bool ClipPlayer::anyMoving() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) {
        return !e.life.expired() &&
               (!e.clip->started_ || (e.clip->playing_ && e.clip->totalFrames() > 1));
    });
}

void ClipPlayer::clear() {
    for (auto& e : entries_) {
        if (!e.life.expired()) e.clip->enrolled_ = false;
    }
    entries_.clear();
}

}  // namespace fp::runtime
