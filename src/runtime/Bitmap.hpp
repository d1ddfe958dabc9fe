#pragma once
// Shows a pixel buffer at its natural size (one pixel per unit) from its origin. Not
// interactive: a hit on it counts for its parent. Several bitmaps may share one buffer.

#include <memory>

#include "runtime/BitmapData.hpp"
#include "runtime/DisplayObject.hpp"

namespace fp::runtime {

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false)
        : data_(std::move(data)), smoothing_(smoothing) {}

    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> data) {
        data_ = std::move(data);
        markChanged();
    }
    // Whether scaled drawing is filtered (smooth) or nearest-pixel.
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v) {
        if (v == smoothing_) return;
        smoothing_ = v;
        markChanged();
    }

    Rect contentBounds() const override {
        if (!data_ || data_->empty()) return {};
        return {0, 0, static_cast<double>(data_->width()), static_cast<double>(data_->height())};
    }
    std::string_view kindName() const override { return "Bitmap"; }

private:
    std::shared_ptr<BitmapData> data_;
    bool smoothing_;
};

}  // namespace fp::runtime
