#pragma once
// A drawing that twinkles while it is shown: its scale swings gently between `low` and 1,
// and its alpha between `dim` and 1, once every `periodMs`, starting `phase` (0 to 1) into
// its cycle. The artwork gives these as the symbol's params. It follows the clock rather
// than counting ticks, so its pace is the same at any frame rate, and it does nothing while
// it or a container of it is hidden or off the stage. It never grows past its drawn size,
// so a glowing target keeps the box a child aims at. UI thread only.

#include <optional>

#include "runtime/MovieClip.hpp"

namespace fp {

class TwinkleClip : public runtime::MovieClip {
public:
    TwinkleClip();

    std::string_view className() const override { return "TwinkleClip"; }

private:
    struct Swing {
        double periodMs = 1200;
        double low = 0.85;
        double dim = 1;
        double phase = 0;
    };
    void twinkle();
    const Swing& swing();
    bool shown() const;

    std::optional<Swing> swing_;  // read from the params at the first tick
};

}  // namespace fp
