#pragma once
// Binds the game's classes to the artwork: each registers a factory under its class name in
// the symbol registry, so the artwork builds a BtnSave wherever it places one, and the
// members its scripts reach, which the artwork loader checks.

namespace fp {

class GameClasses {
public:
    GameClasses() = delete;

    // Registers every class; calling it again changes nothing.
    static void registerAll();
};

}  // namespace fp
