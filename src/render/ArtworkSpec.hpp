#pragma once
// The artwork's symbols as read from the timeline files, checked but not yet built.

#include <array>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fp::render {

struct PlacementSpec {
    std::string name;    // instance name; empty for a plain graphic nobody reaches
    std::string art;     // a drawing (path under art/), or
    std::string symbol;  // another symbol
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;  // degrees, clockwise
    double alpha = 1;
    bool visible = true;
    int from = 1;  // frame span, inclusive
    int to = 1;
};

enum class SymbolKind { Clip, Button, Reveal, Progress, Image, Bytes };

// What the frame scripts of a reveal clip do, as data.
struct RevealScript {
    std::vector<int> noStop;                       // frames that do not stop the clip
    std::map<std::string, std::vector<int>> show;  // parent member -> frames that show it
    std::vector<int> hideSelf;                     // frames on which the clip hides itself
    std::vector<int> stopBar;                      // frames that stop the parent's `bar`
};

enum class StrokePattern { Rows, Columns, Spiral };

struct SymbolSpec {
    std::string name;
    std::string className;  // empty: a plain clip
    std::string file;       // the timeline file it came from, for messages
    SymbolKind kind = SymbolKind::Clip;
    nlohmann::json params = nlohmann::json::object();
    int frames = 1;
    std::vector<PlacementSpec> placements;            // clip
    std::array<std::vector<PlacementSpec>, 4> looks;  // button: up, over, down, hit
    std::string art;                                  // reveal, progress, image
    std::string back;                                 // progress: optional back graphic
    double x = 0;                                     // reveal, progress: where the art sits
    double y = 0;
    StrokePattern stroke = StrokePattern::Rows;  // reveal
    RevealScript script;                         // reveal
    int width = 0;                               // image: 0 = the drawing's own size
    int height = 0;
    std::string bytesFile;  // bytes
};

enum ButtonLook { kLookUp = 0, kLookOver = 1, kLookDown = 2, kLookHit = 3 };

}  // namespace fp::render
