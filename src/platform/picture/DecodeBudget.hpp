#pragma once
// The time and the cancel flag one picture decode runs under; the format readers ask
// spent() between rows and give up once it says so.

#include <chrono>

#include "platform/api/PictureDecoder.hpp"

namespace fp::platform {

class DecodeBudget {
public:
    explicit DecodeBudget(const DecodeBounds& bounds)
        : deadline_(std::chrono::steady_clock::now() + bounds.timeBudget),
          cancel_(bounds.cancel) {}

    bool spent() const {
        return (cancel_ && cancel_->load(std::memory_order_relaxed)) ||
               std::chrono::steady_clock::now() >= deadline_;
    }

private:
    std::chrono::steady_clock::time_point deadline_;
    const std::atomic<bool>* cancel_;
};

}  // namespace fp::platform
