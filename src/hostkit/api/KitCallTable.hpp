#pragma once
// Registers, with the platform's KitCalls, the bridge functions of UtilsAPI, AdAPI,
// AppWallAPI and GameUtils that nothing in the game calls, under "Class.function" names, so
// that a maker can try them through the real binary. A function that takes a handler gets
// one that reports what it was called with. Call once, before the platform runs.

#include "hostkit/api/API_internal.hpp"

namespace fp {

class KitCallTable : private API_internal {
public:
    KitCallTable() = delete;

    static void registerAll();
};

}  // namespace fp
