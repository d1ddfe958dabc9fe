#pragma once
// A clip's timeline as plain data, so the artwork loader can fill it from files: the
// number of frames, optional frame labels, and the placements of children by spans.
//
// A placement puts one instance of a symbol on frames first..last (inclusive, from 1),
// with a name and a transform taken when the instance is built. Placements are listed
// bottom to top. While the clip stands inside a span the same object is kept; leaving the
// span removes it; entering it again builds a new one.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Value.hpp"

namespace fp::runtime {

class DisplayObject;

struct Placement {
    std::string name;    // instance name, may be empty
    std::string symbol;  // looked up in the SymbolRegistry unless `build` is given
    // Builds the instance directly (code-made timelines); wins over `symbol`.
    std::function<std::shared_ptr<DisplayObject>()> build;
    int firstFrame = 1;
    int lastFrame = 1;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;

    bool covers(int frame) const { return frame >= firstFrame && frame <= lastFrame; }
    // Gives a freshly built instance this placement's name and transform.
    void applyTo(DisplayObject& object) const;
};

struct Timeline {
    std::string className;  // the game class that binds to this symbol, may be empty
    int totalFrames = 1;
    std::vector<Placement> placements;
    std::map<std::string, int, std::less<>> labels;  // label -> frame
    Value::Record params;  // free-form data the artwork hands to the class (a variant, ...)
};

}  // namespace fp::runtime
