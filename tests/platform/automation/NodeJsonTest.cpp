#include "platform/automation/NodeJson.hpp"

#include <gtest/gtest.h>

#include "render/TextGraphic.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/Stage.hpp"

using namespace fp::runtime;
using fp::platform::automation::describeNode;
using fp::platform::automation::findNodes;

namespace {

std::shared_ptr<Sprite> box(const char* name, double x, double y, double w, double h) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->graphics().beginFill(0xff0000);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setPosition(x, y);
    return s;
}

}  // namespace

TEST(NodeJson, NodesCarryTheirFieldsAndStageBounds) {
    auto stage = std::make_shared<Stage>();
    auto screen = std::make_shared<Sprite>();
    screen->setPosition(100, 50);
    stage->addChild(screen);
    auto btn = box("play_btn", 10, 20, 88, 90);
    btn->setAlpha(0.5);
    btn->setVisible(false);
    screen->addChild(btn);

    auto tree = describeNode(*stage, true);
    EXPECT_EQ(tree["class"], "Stage");
    ASSERT_EQ(tree["children"].size(), 1u);
    const auto& node = tree["children"][0]["children"][0];
    EXPECT_EQ(node["name"], "play_btn");
    EXPECT_EQ(node["class"], "Sprite");
    EXPECT_EQ(node["visible"], false);
    EXPECT_EQ(node["alpha"], 0.5);
    EXPECT_EQ(node["x"], 10);
    EXPECT_EQ(node["y"], 20);
    EXPECT_EQ(node["bounds"], nlohmann::json::parse("[110, 70, 88, 90]"));
    EXPECT_FALSE(node.contains("frame")) << "only clips have frames";
}

TEST(NodeJson, ClipsReportFramesAndPlaying) {
    auto clip = std::make_shared<MovieClip>();
    auto node = describeNode(*clip, false);
    EXPECT_EQ(node["frame"], 1);
    EXPECT_EQ(node["frames"], clip->totalFrames());
    EXPECT_EQ(node["playing"], clip->isPlaying());
    EXPECT_FALSE(node.contains("children"));
}

TEST(NodeJson, ObjectsThatDrawTextCarryTheirText) {
    auto stage = std::make_shared<Stage>();
    auto panel = stage->addChild(box("panel", 0, 0, 300, 200));
    auto words = std::make_shared<fp::render::TextGraphic>("Grown-ups: tap seven");
    words->setName("question");
    panel->addChild(words);

    auto tree = describeNode(*stage, true);
    const auto& panelNode = tree["children"][0];
    EXPECT_FALSE(panelNode.contains("text")) << "a drawing without text has no text field";
    EXPECT_EQ(panelNode["children"][0]["text"], "Grown-ups: tap seven");
    auto found = findNodes(*stage, "question");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]["text"], "Grown-ups: tap seven");
    words->setText("");
    EXPECT_EQ(findNodes(*stage, "question")[0]["text"], "") << "empty text is still text";
}

TEST(NodeJson, FindListsEveryMatchBottomToTopWithPaths) {
    auto stage = std::make_shared<Stage>();
    auto screen = std::make_shared<Sprite>();
    screen->setName("SplashScreen");
    stage->addChild(screen);
    auto unnamed = std::make_shared<Sprite>();
    screen->addChild(box("dot", 0, 0, 10, 10));
    screen->addChild(unnamed);
    unnamed->addChild(box("dot", 5, 5, 10, 10));

    auto found = findNodes(*stage, "dot");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]["path"], "SplashScreen/dot");
    EXPECT_EQ(found[1]["path"], "SplashScreen/#1/dot");
    EXPECT_FALSE(found[0].contains("children"));
    EXPECT_TRUE(findNodes(*stage, "nothing").empty());
}
