#pragma once
// The progress of a brush step: frame k of N shows k/N of the fill. Once started it runs on
// every tick until the painting stage stops it or sends it to a frame; it carries no scripts
// and never starts by itself.

#include "runtime/MovieClip.hpp"

namespace fp {

class ProgressBarClip : public runtime::MovieClip {
public:
    ProgressBarClip() { stop(); }

    std::string_view className() const override { return "ProgressBarClip"; }
};

}  // namespace fp
