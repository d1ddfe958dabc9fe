#pragma once
// A face of the game, as data: the entry its painting stage symbol carries in its params
// (in the face's timeline file), so that a new face is new drawings and a new timeline file,
// never code. The game's faces are every PaintingStage symbol the artwork has.
//
//   "params": {"face": "panda", "order": 5, "screen": "Player_Mask_Panda",
//              "panel": "LevelPanelPanda", "badge": true,
//              "dots": 11, "steps": 5,
//              "rows": ["sparkle", "sparkle", "sparkle-bar-to-end", "rewound-bar-unguarded",
//                       "rewound-bar-last"],
//              "nextGoesOn": true, "restartLog": ""}
//
// `dots`: the outline's dots p1 ... p<dots> on frame 1 (3 to 15); `steps`: the brush steps
// on frames 3 to 7 (5); `rows`: one row of the step table (PaintingStageVariant) per step;
// `screen`: the level screen symbol that holds the stage as `mcCheese`; `panel`: the symbol
// the face picker shows for it, `badge`: whether the panel carries the ad-unlock badge
// `getfree_mc`; `order`: its place in the picker. `nextGoesOn` (default true) and
// `restartLog` (default none) are the stage's two remaining differences.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Value.hpp"
#include "stage/PaintingStageVariant.hpp"

namespace fp {

struct FaceEntry {
    std::string face;
    double order = 0;
    std::string screen;
    std::string panel;
    bool badge = false;
    PaintingStageVariant variant;

    // Throws std::invalid_argument saying which field is wrong and why.
    static FaceEntry parse(const runtime::Value::Record& params);
    // Every face of the loaded artwork, in picker order (then by face name).
    static std::vector<FaceEntry> all();
    // The face whose level screen is `screen`, or none.
    static std::optional<FaceEntry> forScreen(std::string_view screen);
};

}  // namespace fp
