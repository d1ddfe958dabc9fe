#pragma once
// The cached layer under a frame: the scene's first count() items drawn over the
// background, at the scene's membership generation of that range when it was last brought
// up to date. While that range holds the same items, damage under it is drawn into it in
// place; once the range's membership or order changes, it is made anew. This is which items
// it holds; its pixels are the drawing backend's. UI thread only.

#include <cstdint>

#include "render/Scene.hpp"

namespace fp::render {

class BackdropLayer {
public:
    // How many items it holds; 0 when it holds none.
    std::uint32_t count() const { return count_; }
    // Whether what it holds is still the scene's first count() items.
    bool heldIn(const Scene& scene) const {
        return count_ > 0 && count_ <= scene.size() && scene.generationBelow(count_) == generation_;
    }
    void drop() { count_ = 0; }
    // It now holds the scene's first `count` items.
    void holds(const Scene& scene, std::uint32_t count) {
        count_ = count;
        generation_ = scene.generationBelow(count);
    }

private:
    std::uint32_t count_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace fp::render
