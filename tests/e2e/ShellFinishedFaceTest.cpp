// Saving a painted face from the finish of a real level: the picture has the screen's
// pixel size and shows the face, but none of the return, save and rate controls that the
// screen shows around it.
#include <gtest/gtest.h>

#include <filesystem>

#include "StageSupport.hpp"

namespace fp::e2e {
namespace {

TEST(ShellFinishedFace, TheSavedPictureShowsTheFaceWithoutTheControls) {
    for (const char* device : {"", "android-phone"}) {
        SCOPED_TRACE(device);
        std::vector<std::string> args;
        if (*device) args = {"--device", device};
        Game game(args);
        paintLevel1(game);
        ASSERT_EQ(frameOf(game, "mcCheese"), 10);
        game.ok({{"op", "wait"}, {"ms", 200}});
        const auto shotPath = game.tempPath("finish.png");
        game.ok({{"op", "screenshot"}, {"path", shotPath}});
        const auto controls = {node(game, "btn_home"), node(game, "save_btn"),
                               node(game, "rate_btn")};
        EXPECT_TRUE(node(game, "save_btn")["visible"]);
        EXPECT_TRUE(node(game, "rate_btn")["visible"]);
        clickNamed(game, "save_btn");
        game.ok({{"op", "quit"}});

        std::vector<std::filesystem::path> files;
        for (const auto& f : std::filesystem::directory_iterator(game.picturesDir()))
            files.push_back(f.path());
        ASSERT_EQ(files.size(), 1u);
        const auto saved = readPng(files[0].string());
        const auto shown = readPng(shotPath);
        ASSERT_TRUE(saved.ok && shown.ok);
        EXPECT_EQ(saved.width, shown.width);
        EXPECT_EQ(saved.height, shown.height);
        auto pixel = [&](const PngPixels& png, std::pair<double, double> stage) {
            return png.at(static_cast<int>(stage.first * png.width / 1024),
                          static_cast<int>(stage.second * png.height / 768));
        };
        for (const auto& c : controls) {
            if (!c["visible"]) continue;
            // Some spot of the control's drawing differs from what lies beneath it.
            const auto& b = c["bounds"];
            bool differs = false;
            for (auto [fx, fy] : {std::pair{0.5, 0.2}, {0.2, 0.5}, {0.5, 0.8}, {0.8, 0.5}}) {
                const std::pair<double, double> at{b[0].get<double>() + b[2].get<double>() * fx,
                                                   b[1].get<double>() + b[3].get<double>() * fy};
                differs |= pixel(saved, at) != pixel(shown, at);
            }
            EXPECT_TRUE(differs) << c["name"] << " is in the picture";
        }
        const std::pair<double, double> face{512, 420};
        EXPECT_EQ(pixel(saved, face), pixel(shown, face)) << "the face is in the picture";
    }
}

}  // namespace
}  // namespace fp::e2e
