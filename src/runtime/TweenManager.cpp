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

// The smallest size factor: a size tween to nothing keeps the scale under it recoverable.
constexpr double kMinFactor = 1e-3;

// A composed write: size moves the factor over the scale, scale moves the scale under it.
void writeComposed(DisplayObject& o, TweenSizeLayer& layer, TweenProperty p, double v) {
    switch (p) {
        case TweenProperty::Width: {
            const double base = o.scaleX() / layer.factorX;
            layer.factorX = std::max(kMinFactor, v);
            o.setScaleX(base * layer.factorX);
            break;
        }
        case TweenProperty::Height: {
            const double base = o.scaleY() / layer.factorY;
            layer.factorY = std::max(kMinFactor, v);
            o.setScaleY(base * layer.factorY);
            break;
        }
        case TweenProperty::ScaleX:
            o.setScaleX(v * layer.factorX);
            break;
        case TweenProperty::ScaleY:
            o.setScaleY(v * layer.factorY);
            break;
        default:
            write(o, p, v);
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
    const bool sizes = targets.width || targets.height;
    t->layer_ = layerOf(target.get());
    if (!t->layer_ && sizes) t->layer_ = startLayer(target);
    for (int i = 0; i < kTweenPropertyCount; ++i) {
        auto p = static_cast<TweenProperty>(i);
        const auto& goal = targetOf(targets, p);
        if (!goal || !std::isfinite(*goal)) continue;
        t->has_[i] = true;
        t->from_[i] = read(*target, p);
        t->to_[i] = *goal;
        if (!t->layer_) continue;
        const TweenSizeLayer& l = *t->layer_;
        switch (p) {
            case TweenProperty::Width:
                t->from_[i] = l.factorX;
                t->to_[i] = *goal / l.restWidth;
                break;
            case TweenProperty::Height:
                t->from_[i] = l.factorY;
                t->to_[i] = *goal / l.restHeight;
                break;
            case TweenProperty::ScaleX:
                t->from_[i] /= l.factorX;
                t->to_[i] /= l.factorX;
                break;
            case TweenProperty::ScaleY:
                t->from_[i] /= l.factorY;
                t->to_[i] /= l.factorY;
                break;
            default:
                break;
        }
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

std::shared_ptr<TweenSizeLayer> TweenManager::layerOf(const DisplayObject* target) const {
    for (const auto& l : layers_) {
        if (l->object == target && !l->life.expired()) return l;
    }
    return nullptr;
}

// A size factor begins when a size tween meets a running scale tween of the same object;
// the running scale tweens then move the scale under the factor (still 1, so their values
// stand as they are).
std::shared_ptr<TweenSizeLayer> TweenManager::startLayer(
    const std::shared_ptr<DisplayObject>& target) {
    std::vector<Tween*> scaling;
    for (const auto& old : tweens_) {
        if (old->active() && old->target_ == target &&
            (old->moves(TweenProperty::ScaleX) || old->moves(TweenProperty::ScaleY)))
            scaling.push_back(old.get());
    }
    const double w = target->width(), h = target->height();
    if (scaling.empty() || !(w > 0) || !(h > 0)) return nullptr;
    auto layer = std::make_shared<TweenSizeLayer>();
    layer->object = target.get();
    layer->life = target;
    layer->restWidth = w;
    layer->restHeight = h;
    for (Tween* old : scaling) old->layer_ = layer;
    std::erase_if(layers_, [](const auto& l) { return l->life.expired(); });
    layers_.push_back(layer);
    return layer;
}

void TweenManager::apply(Tween& t, double eased) {
    for (int i = 0; i < kTweenPropertyCount; ++i) {
        if (!t.has_[i]) continue;
        const auto p = static_cast<TweenProperty>(i);
        const double v = t.from_[i] + (t.to_[i] - t.from_[i]) * eased;
        if (t.layer_) {
            writeComposed(*t.target_, *t.layer_, p, v);
        } else {
            write(*t.target_, p, v);
        }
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
        t->layer_.reset();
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
    layers_.clear();
    for (auto& t : tweens_) t->stopped_ = true;
    auto all = std::move(tweens_);
    tweens_.clear();
}

std::size_t TweenManager::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->active(); }));
}

}  // namespace fp::runtime
