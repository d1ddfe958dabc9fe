// What the game's screen is and what a screenshot holds, on the desktop and on emulated
// devices.
#include <cairo.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "Harness.hpp"

using fp::e2e::Game;
using fp::e2e::Json;

namespace {

struct Png {
    int width = 0, height = 0;
    bool ok = false;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB
    std::uint32_t at(double fx, double fy) const {
        int x = static_cast<int>(fx * width), y = static_cast<int>(fy * height);
        return pixels[static_cast<size_t>(y) * width + x];
    }
};

Png readPng(const std::string& path) {
    Png png;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    png.ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    if (png.ok) {
        png.width = cairo_image_surface_get_width(s);
        png.height = cairo_image_surface_get_height(s);
        cairo_surface_flush(s);
        const int stride = cairo_image_surface_get_stride(s);
        const auto* data = cairo_image_surface_get_data(s);
        for (int y = 0; y < png.height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            png.pixels.insert(png.pixels.end(), row, row + png.width);
        }
    }
    cairo_surface_destroy(s);
    return png;
}

}  // namespace

TEST(Screen, ScreenshotIsAPngOfTheScreenSize) {
    struct Case {
        const char* device;  // empty: the desktop
        int width, height;
    };
    // Landscape descriptor: the longer side across, whatever order the device reports.
    const Case cases[] = {{"", 1024, 768}, {"android-phone", 2400, 1080}, {"ipad", 2360, 1640}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        std::vector<std::string> args = {"--assets", FP_FIXTURES_DIR "/assets-basic"};
        if (*c.device) args.insert(args.end(), {"--device", c.device});
        Game game(args);
        game.ok({{"op", "tick"}});
        auto path = game.tempPath("shot.png");
        auto answer = game.ok({{"op", "screenshot"}, {"path", path}});
        EXPECT_EQ(answer["width"], c.width);
        EXPECT_EQ(answer["height"], c.height);
        auto png = readPng(path);
        ASSERT_TRUE(png.ok) << path;
        EXPECT_EQ(png.width, c.width);
        EXPECT_EQ(png.height, c.height);
        // The fixture, stretched over the screen: sky, the round button in the middle,
        // grass at the bottom.
        EXPECT_EQ(png.at(0.3, 0.02), 0xff8ed1fcu);
        EXPECT_EQ(png.at(0.5, 0.5), 0xffffd23fu);
        EXPECT_EQ(png.at(0.3, 0.95), 0xff5bd67bu);
    }
}

// A folder, a FIFO, a device node or a link at the path is refused and left as it was.
TEST(Screen, ScreenshotToAnUnwritablePlaceAnswersOkFalse) {
    Game game({"--assets", FP_FIXTURES_DIR "/assets-basic"});
    auto folder = game.tempPath("shots");
    std::filesystem::create_directories(std::filesystem::path(folder) / "inside");
    const auto fifo = game.tempPath("fifo.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto link = game.tempPath("link.png");
    std::ofstream(game.tempPath("target.png")) << "kept";
    std::filesystem::create_symlink(game.tempPath("target.png"), link);
    std::vector<std::string> paths{"/no/such/folder/shot.png", folder, fifo, link};
    // A device node like /dev/null, made here (root only) rather than risking the real one.
    const auto device = game.tempPath("null.png");
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) paths.push_back(device);
    for (const std::string& path : paths) {
        auto answer = game.request({{"op", "screenshot"}, {"path", path}});
        EXPECT_EQ(answer["ok"], false) << path;
        EXPECT_NE(answer.value("error", "").find(path), std::string::npos) << answer.dump();
    }
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(folder) / "inside"));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    if (paths.size() == 5) {
        EXPECT_TRUE(std::filesystem::is_character_file(device));
    }
    for (const auto& entry : std::filesystem::directory_iterator(game.tempPath("")))
        EXPECT_NE(entry.path().filename().string().rfind(".facepaint-tmp-", 0), 0u)
            << "left behind: " << entry.path();
    EXPECT_EQ(game.ok({{"op", "tick"}})["tick"], 1);
}

TEST(Screen, DeviceProfileFromAFile) {
    Game probe({"--assets", FP_FIXTURES_DIR "/assets-basic"});  // only for its temp folder
    auto file = probe.tempPath("tv.json");
    std::ofstream(file) << R"({"os":"Linux 4.9","dpi":160,"width":1280,"height":720})";
    Game game({"--assets", FP_FIXTURES_DIR "/assets-basic", "--device", file});
    auto answer = game.ok({{"op", "screenshot"}, {"path", game.tempPath("tv.png")}});
    EXPECT_EQ(answer["width"], 1280);
    EXPECT_EQ(answer["height"], 720);
}

// --show opens a real window (SDL's offscreen video driver in CI) and still answers.
TEST(Screen, ShownWindowKeepsAnsweringAndQuits) {
    Game game({"--assets", FP_FIXTURES_DIR "/assets-basic", "--show", "--device", "iphone"});
    EXPECT_EQ(game.ok({{"op", "tick"}, {"frames", 3}})["tick"], 3);
    game.ok({{"op", "click"}, {"x", 512}, {"y", 384}});
    auto shot = game.ok({{"op", "screenshot"}, {"path", game.tempPath("shown.png")}});
    EXPECT_EQ(shot["width"], 2532);
    EXPECT_EQ(shot["height"], 1170);
    EXPECT_EQ(game.request({{"op", "quit"}})["ok"], true);
    EXPECT_EQ(game.waitExit(), 0);
}
