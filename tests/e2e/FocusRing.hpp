#pragma once
// The keyboard's focus ring as the tests read it: where it is, and what it goes round.
#include <optional>
#include <string>

#include "Harness.hpp"

namespace fp::e2e {

// The ring's bounds when it is shown, else none.
inline std::optional<Json> ring(Game& game) {
    auto rings = game.find("focusRing");
    if (rings.size() != 1 || !rings[0]["visible"]) return std::nullopt;
    return rings[0]["bounds"];
}

// Whether the shown ring goes round the one node named `name`.
inline bool ringed(Game& game, const std::string& name) {
    auto r = ring(game);
    auto nodes = game.find(name);
    if (!r || nodes.size() != 1) return false;
    const auto& b = nodes[0]["bounds"];
    const auto& o = *r;
    return o[0] <= b[0] && o[1] <= b[1] &&
           o[0].get<double>() + o[2].get<double>() >= b[0].get<double>() + b[2].get<double>() &&
           o[1].get<double>() + o[3].get<double>() >= b[1].get<double>() + b[3].get<double>();
}

}  // namespace fp::e2e
