#include "gamekit/GlobalEventDispacher.hpp"

namespace fp {

// Defined here only, so no other unit can make one.
struct GlobalEventDispacher::Marker {};

GlobalEventDispacher& GlobalEventDispacher::instance() {
    // Shared-owned, so a dispatch holds the channel the way it holds any dispatcher.
    static const auto channel = std::make_shared<GlobalEventDispacher>(Marker{});
    return *channel;
}

}  // namespace fp
