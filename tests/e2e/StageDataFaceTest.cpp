// A fifth face added as a maker adds one, with data only: the fixture panda (11 dots) is a
// timeline file of its own beside the shipped ones, with its face entry in its painting
// stage's params. The face picker shows it, it plays through to its finish, and an entry
// whose dots, steps or rows do not fit is refused at start and by --check-assets, naming its
// file and what is wrong.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "e2e/Harness.hpp"
#include "e2e/StageSupport.hpp"

namespace fp::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kPandaPanel = 5;
constexpr int kPandaDots = 11;

// The shipped assets with the panda added as a maker adds a face: its timeline file put
// beside the others, then the art tool run for it (its preview and panel), in `dir`.
fs::path assetsWithPanda(const TempDir& dir) {
    const fs::path copy = dir.path() / "assets";
    fs::copy(FP_ASSETS_DIR, copy, fs::copy_options::recursive);
    fs::copy_file(FP_FIXTURES_DIR "/face-panda/timelines/faces_panda.json",
                  copy / "timelines" / "faces_panda.json");
    const std::string tool = "python3 '" FP_SOURCE_DIR "/tools/make-face-art' --assets '" +
                             copy.string() + "' --face panda >/dev/null";
    if (std::system(tool.c_str()) != 0) throw std::runtime_error("the art tool failed: " + tool);
    return copy;
}

Json readJson(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}

TEST(StageDataFace, AFifthFaceAddedAsDataIsPickedAndPlaysThroughToItsFinish) {
    TempDir dir;
    Game game({"--assets", assetsWithPanda(dir).string()});
    game.ok({{"op", "wait"}, {"ms", 500}});
    clickNamed(game, "playBtn");
    tick(game);
    // Five panels, each whole on the screen and none over another.
    std::vector<Json> panels;
    for (int k = 1; k <= kPandaPanel; ++k)
        panels.push_back(node(game, "Panle_mc" + std::to_string(k)));
    for (size_t i = 0; i < panels.size(); ++i) {
        const auto& b = panels[i]["bounds"];
        EXPECT_GE(b[0].get<double>(), 0);
        EXPECT_LE(b[0].get<double>() + b[2].get<double>(), 1024) << i + 1;
        EXPECT_LE(b[1].get<double>() + b[3].get<double>(), 768) << i + 1;
        EXPECT_GE(std::min(b[2].get<double>(), b[3].get<double>()), 88) << "a child's finger";
        for (size_t j = 0; j < i; ++j) {
            const auto& o = panels[j]["bounds"];
            const bool apart = b[0].get<double>() >= o[0].get<double>() + o[2].get<double>() ||
                               o[0].get<double>() >= b[0].get<double>() + b[2].get<double>() ||
                               b[1].get<double>() >= o[1].get<double>() + o[3].get<double>() ||
                               o[1].get<double>() >= b[1].get<double>() + b[3].get<double>();
            EXPECT_TRUE(apart) << "panels " << j + 1 << " and " << i + 1 << " overlap";
        }
    }

    openLevel(game, kPandaPanel);
    EXPECT_EQ(game.ok({{"op", "tree"}})["screen"], "Player_Mask_Panda");
    EXPECT_TRUE(game.find("p" + std::to_string(kPandaDots + 1)).empty())
        << "no dot beyond the face's own";
    paintOpenLevel(game, kPandaDots);
    EXPECT_EQ(frameOf(game, "mcCheese"), 10) << "the panda is finished";
    EXPECT_EQ(node(game, "restartWing")["visible"], true);
}

// The art tool refuses an entry whose dots the stage does not show, before the game is run.
TEST(StageDataFace, TheArtToolRefusesAnEntryWhoseDotsTheStageDoesNotShow) {
    TempDir dir;
    const fs::path copy = dir.path() / "assets";
    fs::create_directories(copy / "timelines");
    Json panda = readJson(FP_FIXTURES_DIR "/face-panda/timelines/faces_panda.json");
    for (auto& symbol : panda["symbols"])
        if (symbol.value("class", "") == "PaintingStage") symbol["params"]["dots"] = 12;
    std::ofstream(copy / "timelines" / "faces_panda.json") << panda.dump();
    const std::string tool = "python3 '" FP_SOURCE_DIR "/tools/make-face-art' --assets '" +
                             copy.string() + "' --face panda 2>" + (dir.path() / "said").string();
    EXPECT_NE(std::system(tool.c_str()), 0);
    std::ifstream said(dir.path() / "said");
    const std::string text(std::istreambuf_iterator<char>(said), {});
    EXPECT_NE(text.find("faces_panda.json: the entry says 12 dots"), std::string::npos) << text;
}

TEST(StageDataFace, AFaceWhoseDotsStepsOrRowsDoNotFitIsRefusedNamingItsFileAndTheFault) {
    TempDir dir;
    const fs::path assets = assetsWithPanda(dir);
    const fs::path file = assets / "timelines" / "faces_panda.json";
    const Json panda = readJson(file);
    struct Case {
        const char* what;
        const char* key;
        Json value;
        const char* said;
    } cases[] = {
        {"one dot more than its outline has", "dots", 12, "has no member \"p12\" on frame 1"},
        {"more dots than a stage has", "dots", 16, "\"dots\" is 16, but the dots of an outline"},
        {"four steps", "steps", 4, "the brush steps (frames 3 to 7) must be 5"},
        {"a row the table lacks", "rows",
         Json::array({"sparkle", "sparkle", "glitter", "rewound-bar", "rewound-bar-last"}),
         "step 3 names no row of the step table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json changed = panda;
        for (auto& symbol : changed["symbols"])
            if (symbol.value("class", "") == "PaintingStage") symbol["params"][c.key] = c.value;
        std::ofstream(file) << changed.dump();
        for (bool check : {false, true}) {
            SCOPED_TRACE(check ? "--check-assets" : "--assets");
            Game game({check ? "--check-assets" : "--assets", assets.string()}, false);
            ASSERT_EQ(game.waitExit(), 1) << game.errorText();
            EXPECT_NE(game.errorText().find("faces_panda.json"), std::string::npos)
                << game.errorText();
            EXPECT_NE(game.errorText().find(c.said), std::string::npos) << game.errorText();
        }
    }
    std::ofstream(file) << panda.dump();
    Game fitting({"--check-assets", assets.string()}, false);
    EXPECT_EQ(fitting.waitExit(), 0) << fitting.errorText();
}

}  // namespace
}  // namespace fp::e2e
