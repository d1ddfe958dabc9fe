#pragma once
// Helpers for the painting stage's end-to-end tests: open a level from the title, read one
// node, trace the outline through the points' found bounds and rub a brush over an area.
// The brush lands with its tip on the pointer, so rubbing moves the pointer over the area.
#include <string>
#include <utility>
#include <vector>

#include "ShellSupport.hpp"

namespace fp::e2e {

struct Face {
    int level;   // the level screen Player_Mask_<level>
    int points;  // its painting stage's outline points
};
inline const Face kFaces[] = {{1, 15}, {2, 14}, {3, 13}, {4, 12}};

// Test names and failures show the face by its level and points, not its bytes.
inline void PrintTo(const Face& face, std::ostream* os) {
    *os << "level " << face.level << " (" << face.points << " points)";
}

inline std::string faceName(const ::testing::TestParamInfo<Face>& info) {
    return "Points" + std::to_string(info.param.points);
}

// The one node named `name`; throws unless there is exactly one.
inline Json node(Game& game, const std::string& name) {
    auto nodes = game.find(name);
    if (nodes.size() != 1)
        throw std::runtime_error("expected one node " + name + ", found " + nodes.dump());
    return nodes[0];
}
inline int frameOf(Game& game, const std::string& name) {
    return node(game, name)["frame"];
}
inline std::pair<double, double> centreOf(const Json& n) {
    const auto& b = n.at("bounds");
    return {b[0].get<double>() + b[2].get<double>() / 2,
            b[1].get<double>() + b[3].get<double>() / 2};
}

inline void tick(Game& game, int frames = 1) {
    game.ok({{"op", "tick"}, {"frames", frames}});
}
inline void pointer(Game& game, const char* action, std::pair<double, double> at) {
    game.ok({{"op", "pointer"}, {"action", action}, {"x", at.first}, {"y", at.second}});
}

// From the start of the game to the level's screen, with the events so far read.
inline void openLevel(Game& game, int level) {
    game.ok({{"op", "wait"}, {"ms", 500}});
    if (game.ok({{"op", "tree"}})["screen"] != "GamePlay") {
        clickNamed(game, "playBtn");
        tick(game);
    }
    clickNamed(game, "Panle_mc" + std::to_string(level));
    tick(game);
    waitOutModal(game);  // the badged panels ask for an ad as the level opens
    game.ok({{"op", "events"}});
}

// Drags the pointer in a few moves from `from` to `to`, one tick after each move.
inline void dragTo(Game& game, std::pair<double, double> from, std::pair<double, double> to) {
    constexpr int kMoves = 4;
    for (int s = 1; s <= kMoves; ++s) {
        pointer(game, "move",
                {from.first + (to.first - from.first) * s / kMoves,
                 from.second + (to.second - from.second) * s / kMoves});
        tick(game);
    }
}

// Presses p1 and drags through points 2..`upTo` (and back to p1 when `close`); the pointer
// stays down.
inline std::pair<double, double> trace(Game& game, int points, int upTo, bool close) {
    const auto p1 = centreOf(node(game, "p1"));
    auto at = p1;
    pointer(game, "down", at);
    tick(game);
    for (int i = 2; i <= upTo; ++i) {
        auto next = centreOf(node(game, "p" + std::to_string(i)));
        dragTo(game, at, next);
        at = next;
    }
    if (close && upTo == points) {
        dragTo(game, at, p1);
        at = p1;
    }
    return at;
}

// One move of the pointer inside `area`'s bounds, to the other of two spots than the last
// call's (a move back to the same spot is a resting finger and paints nothing), then a tick.
inline void rubOnce(Game& game, const Json& area) {
    static bool left = false;
    left = !left;
    const auto& b = area.at("bounds");
    double fx = left ? 0.45 : 0.55;
    pointer(game, "move",
            {b[0].get<double>() + b[2].get<double>() * fx,
             b[1].get<double>() + b[3].get<double>() / 2});
    tick(game);
}

// Picks up the brush of step `k` (of five) and rubs each of the step's areas in turn until
// the step ends, then waits out its closing.
inline void paintStep(Game& game, int k) {
    clickNamed(game, "pan_brust" + std::to_string(k));
    tick(game);
    std::vector<Json> areas{node(game, "hit1")};
    for (const char* more : {"hit2", "hit3"})
        if (game.find(more).size() == 1) areas.push_back(node(game, more));
    for (int i = 0; i < 900 && frameOf(game, "mcCheese") == k + 2; ++i)
        rubOnce(game, areas[size_t(i / 150) % areas.size()]);
    game.ok({{"op", "wait"}, {"ms", 1100}});
}

// Traces the outline of the level on the screen, which has `points` dots, and paints its
// five areas, up to its finish frame.
inline void paintOpenLevel(Game& game, int points) {
    auto at = trace(game, points, points, true);
    pointer(game, "up", at);
    tick(game);
    for (int guard = 0; guard < 5 && frameOf(game, "mcCheese") < 10; ++guard) {
        const int frame = frameOf(game, "mcCheese");
        clickNamed(game, "pan_brust" + std::to_string(frame - 2));
        tick(game);
        const Json area = node(game, "hit1");
        for (int i = 0; i < 600 && frameOf(game, "mcCheese") == frame; ++i) rubOnce(game, area);
        game.ok({{"op", "wait"}, {"ms", 1100}});
    }
}

// Traces the outline and paints the five areas of level 1, up to its finish frame.
inline void paintLevel1(Game& game) {
    openLevel(game, 1);
    paintOpenLevel(game, 15);
}

}  // namespace fp::e2e
