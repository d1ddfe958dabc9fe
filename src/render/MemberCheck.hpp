#pragma once
// The artwork holds what the code reaches in it: every symbol has the members that its class
// (or the code that builds it by name) needs, on the frames it needs them, as the symbol
// registry lists them. An artist's renamed button is then an error at load, not a title
// whose button does nothing.

#include "render/SymbolLibrary.hpp"
#include "runtime/SymbolRegistry.hpp"

namespace fp::render {

// Throws ArtworkError naming the symbol's timeline file, the symbol and the first member
// it lacks.
void checkRequiredMembers(const SymbolLibrary& library, const runtime::SymbolRegistry& registry);

}  // namespace fp::render
