#pragma once
// Process-wide named slots: how modules that know nothing of each other (the game and the
// host framework) find each other. A slot holds any value; readers decide what counts.
// UI thread only.

#include <string_view>

#include "runtime/Value.hpp"

namespace fp::runtime {

class GlobalSlots {
public:
    // The slot's current value; none when never set or cleared.
    static Value get(std::string_view name);
    static void set(std::string_view name, Value value);
    static void clear(std::string_view name);
};

}  // namespace fp::runtime
