#pragma once
// Scenes shared by the runtime benchmarks, built the same way every run.

#include <memory>
#include <random>
#include <vector>

#include "runtime/Clock.hpp"
#include "runtime/MouseEvent.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/Stage.hpp"

namespace fp::runtime::bench {

// Counts what the listeners hear, so the work is not optimised away.
struct MoveCounter : Trackable {
    long moves = 0;
    void onMove(MouseEvent& e) { moves += e.stageX > 0; }
};

struct PointerScene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::vector<std::shared_ptr<Sprite>> nodes;
    std::vector<std::unique_ptr<MoveCounter>> counters;
    std::shared_ptr<Sprite> deepest;

    // `objects` sprites in a tree `depth` deep (a chain first, the rest hung at random
    // levels), each drawing a 40 x 40 box, with `listeners` move listeners spread over them.
    PointerScene(int objects, int depth, int listeners) {
        std::mt19937 rng(7);
        std::vector<int> level;
        nodes.reserve(static_cast<std::size_t>(objects));
        for (int i = 0; i < objects; ++i) {
            auto s = std::make_shared<Sprite>();
            s->graphics().beginFill(0x808080);
            s->graphics().drawRect(0, 0, 40, 40);
            s->setPosition(static_cast<double>(rng() % 900), static_cast<double>(rng() % 700));
            int parentIndex = -1;
            if (i > 0 && i < depth) {
                parentIndex = i - 1;
                s->setPosition(2, 2);
            } else if (i >= depth) {
                do {
                    parentIndex = static_cast<int>(rng() % static_cast<unsigned>(i));
                } while (level[static_cast<std::size_t>(parentIndex)] >= depth - 1);
                s->setPosition(static_cast<double>(rng() % 60), static_cast<double>(rng() % 60));
            }
            if (parentIndex < 0) {
                stage->addChild(s);
                level.push_back(0);
            } else {
                nodes[static_cast<std::size_t>(parentIndex)]->addChild(s);
                level.push_back(level[static_cast<std::size_t>(parentIndex)] + 1);
            }
            nodes.push_back(s);
        }
        deepest = nodes[static_cast<std::size_t>(depth - 1)];
        for (int i = 0; i < listeners; ++i) {
            counters.push_back(std::make_unique<MoveCounter>());
            auto& node = nodes[static_cast<std::size_t>(i) * nodes.size() /
                               static_cast<std::size_t>(listeners)];
            node->addEventListener(MouseEvent::MOUSE_MOVE, counters.back().get(),
                                   &MoveCounter::onMove);
        }
    }
};

struct TickScene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::vector<std::shared_ptr<DisplayObject>> objects;
    long scripts = 0;

    // `total` objects on the stage, of which `playing` are 30-frame clips that loop with a
    // small script on every fifth frame.
    TickScene(int total, int playing) {
        Clock::instance().useVirtual(0);
        auto tl = std::make_shared<Timeline>();
        tl->totalFrames = 30;
        std::shared_ptr<DisplayObjectContainer> layer;
        for (int i = 0; i < total; ++i) {
            if (i % 50 == 0) layer = stage->addChild(std::make_shared<Sprite>());
            std::shared_ptr<DisplayObject> o;
            if (i < playing) {
                auto clip = MovieClip::create<MovieClip>(tl);
                for (int f = 5; f <= 30; f += 5) clip->addFrameScript(f, [this] { ++scripts; });
                o = clip;
            } else {
                auto s = std::make_shared<Sprite>();
                s->graphics().drawRect(0, 0, 10, 10);
                o = s;
            }
            o->setPosition(i % 1000, i % 700);
            layer->addChild(o);
            objects.push_back(o);
        }
    }
};

}  // namespace fp::runtime::bench
