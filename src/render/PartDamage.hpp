#pragma once
// The damage a drawing reports of itself, kept until the renderer takes it: the parts (its
// own space) it changed, or that it cannot say. Parts are kept apart up to kMaxParts
// (beyond, the last one grows), so a ring changed in pieces is not redrawn as its box.

#include <cstddef>
#include <vector>

#include "runtime/Rect.hpp"

namespace fp::render {

class PartDamage {
public:
    static constexpr std::size_t kMaxParts = 16;

    void add(const runtime::Rect& part) {
        if (whole_ || part.empty()) return;
        reported_ = true;
        if (parts_.size() < kMaxParts)
            parts_.push_back(part);
        else
            parts_.back() = parts_.back().united(part);
    }
    void addWhole() {
        whole_ = true;
        parts_.clear();
    }
    bool any() const { return whole_ || !parts_.empty(); }
    // True, appending the parts, when only they changed; false when something changed whole
    // or nothing was reported (a change it does not know of).
    bool take(std::vector<runtime::Rect>& into) {
        const bool onlyParts = reported_ && !whole_;
        if (onlyParts) into.insert(into.end(), parts_.begin(), parts_.end());
        parts_.clear();
        whole_ = reported_ = false;
        return onlyParts;
    }

private:
    std::vector<runtime::Rect> parts_;
    bool whole_ = false;
    bool reported_ = false;
};

}  // namespace fp::render
