#include "runtime/TweenManager.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/Clock.hpp"
#include "runtime/DisplayObject.hpp"
#include "runtime/Ticker.hpp"

namespace fp::runtime {

namespace {

double read(const DisplayObject& o, TweenProperty p) {
    switch (p) {
        case TweenProperty::Width:
            return o.width();
        case TweenProperty::Height:
            return o.height();
        case TweenProperty::ScaleX:
            return o.scaleX();
        case TweenProperty::ScaleY:
            return o.scaleY();
        case TweenProperty::Alpha:
            return o.alpha();
        case TweenProperty::X:
            return o.x();
        case TweenProperty::Y:
            return o.y();
    }
    return 0;
}

void write(DisplayObject& o, TweenProperty p, double v) {
    switch (p) {
        case TweenProperty::Width:
            o.setWidth(v);
            break;
        case TweenProperty::Height:
            o.setHeight(v);
            break;
        case TweenProperty::ScaleX:
            o.setScaleX(v);
            break;
        case TweenProperty::ScaleY:
            o.setScaleY(v);
            break;
        case TweenProperty::Alpha:
            o.setAlpha(v);
            break;
        case TweenProperty::X:
            o.setX(v);
            break;
        case TweenProperty::Y:
            o.setY(v);
            break;
    }
}

const std::optional<double>& targetOf(const TweenTargets& t, TweenProperty p) {
    const std::optional<double>* all[] = {&t.width, &t.height, &t.scaleX, &t.scaleY,
                                          &t.alpha, &t.x,      &t.y};
    return *all[static_cast<int>(p)];
}

}  // namespace

TweenManager& TweenManager::instance() {
    return Ticker::instance().tweens();
}

std::shared_ptr<Tween> TweenManager::to(const std::shared_ptr<DisplayObject>& target,
                                        double seconds, const TweenTargets& targets, Easing easing,
                                        std::function<void()> onComplete) {
    if (!target) return nullptr;
    auto t = std::make_shared<Tween>();
    t->target_ = target;
    t->startMs_ = Clock::instance().nowMs();
    t->durationMs_ = std::isfinite(seconds) && seconds > 0 ? seconds * 1000 : 0;
    t->easing_ = easing;
    t->onComplete_ = std::move(onComplete);
    for (int i = 0; i < kTweenPropertyCount; ++i) {
        auto p = static_cast<TweenProperty>(i);
        const auto& goal = targetOf(targets, p);
        if (!goal || !std::isfinite(*goal)) continue;
        t->has_[i] = true;
        t->from_[i] = read(*target, p);
        t->to_[i] = *goal;
    }
    // Take the properties over from older tweens of the same object.
    for (auto& old : tweens_) {
        if (!old->active() || old->target_ != target) continue;
        bool left = false;
        for (int i = 0; i < kTweenPropertyCount; ++i) {
            if (t->has_[i]) old->has_[i] = false;
            left = left || old->has_[i];
        }
        if (!left) old->stopped_ = true;
    }
    tweens_.push_back(t);
    return t;
}

void TweenManager::apply(Tween& t, double eased) {
    for (int i = 0; i < kTweenPropertyCount; ++i) {
        if (!t.has_[i]) continue;
        write(*t.target_, static_cast<TweenProperty>(i),
              t.from_[i] + (t.to_[i] - t.from_[i]) * eased);
    }
}

void TweenManager::step(double nowMs) {
    pass_.assign(tweens_.begin(), tweens_.end());
    for (const auto& t : pass_) {
        if (!t->active()) continue;
        double p = t->durationMs_ > 0 ? (nowMs - t->startMs_) / t->durationMs_ : 1;
        if (p < 1) {
            apply(*t, ease(t->easing_, std::max(0.0, p)));
            continue;
        }
        apply(*t, 1);
        t->finished_ = true;
        // Keep what the completion needs past the tween's own end.
        auto done = std::move(t->onComplete_);
        auto owner = std::move(t->completionOwner_);
        if (done) done();
    }
    pass_.clear();
    std::erase_if(tweens_, [](const auto& t) {
        if (t->active()) return false;
        t->target_.reset();  // the tween lets go of its target once it is over
        t->completionOwner_.reset();
        t->onComplete_ = nullptr;
        return true;
    });
}

void TweenManager::killTweensOf(const DisplayObject* target) {
    for (auto& t : tweens_) {
        if (t->target_.get() == target) t->stopped_ = true;
    }
    std::erase_if(tweens_, [target](const auto& t) {
        if (t->target_.get() != target) return false;
        t->target_.reset();
        t->completionOwner_.reset();
        t->onComplete_ = nullptr;
        return true;
    });
}

bool TweenManager::isTweening(const DisplayObject* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [target](const auto& t) {
        return t->active() && t->target_.get() == target;
    });
}

void TweenManager::clear() {
    for (auto& t : tweens_) t->stopped_ = true;
    auto all = std::move(tweens_);
    tweens_.clear();
}

std::size_t TweenManager::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->active(); }));
}

}  // namespace fp::runtime
