#pragma once
// What a render scene keeps of a display object: the scene it was met in and the slot of
// its item there, so the scene finds the item without a lookup. Opaque to everything else;
// a handle of another scene, or of a slot since given to another object, counts as none.

#include <cstdint>

namespace fp::runtime {

struct SceneHandle {
    std::uint32_t scene = 0;  // 0: met in no scene
    std::uint32_t slot = 0;
};

}  // namespace fp::runtime
