#pragma once
// A scheduled one-shot call: lets its maker cancel it or ask whether it is still to come.
// An empty handle refers to nothing. Copies refer to the same call.

#include <memory>

namespace fp::runtime {

class DelayHandle {
public:
    struct State {
        bool cancelled = false;
        bool done = false;
    };

    DelayHandle() = default;
    explicit DelayHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}

    // The call will not happen (no effect once it has run).
    void cancel() {
        if (state_) state_->cancelled = true;
    }
    bool pending() const { return state_ && !state_->cancelled && !state_->done; }

private:
    std::shared_ptr<State> state_;
};

}  // namespace fp::runtime
