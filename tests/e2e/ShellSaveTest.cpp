// Saving the picture from the real binary: a PNG of the screen's pixel size in the pictures
// folder, without the return, save and rate controls, and the toast that says how it went.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "ShellSupport.hpp"

namespace fp::e2e {
namespace {

const std::string kControls = FP_FIXTURES_DIR "/shell-controls";
constexpr std::uint32_t kSky = 0xff8ed1fc;   // the fixture's background
constexpr std::uint32_t kFace = 0xffff8c42;  // the square in its middle

std::vector<std::string> toasts(const Json& events) {
    std::vector<std::string> texts;
    for (const auto& e : commandsIn(events, "QUORREL_SHOW_INFO"))
        texts.push_back(e["payload"]["info"]);
    return texts;
}

std::vector<std::filesystem::path> pictures(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::exists(folder)) return files;
    for (const auto& f : std::filesystem::directory_iterator(folder)) files.push_back(f.path());
    return files;
}

TEST(ShellSave, APictureOfTheScreenSizeWithoutTheControls) {
    struct Case {
        const char* device;  // empty: the desktop
        int width, height;
    };
    for (const auto& c : {Case{"", 1024, 768}, Case{"android-phone", 2400, 1080}}) {
        SCOPED_TRACE(c.device);
        std::vector<std::string> args = {"--assets", kControls};
        if (*c.device) args.insert(args.end(), {"--device", c.device});
        Game game(args);
        game.ok({{"op", "wait"}, {"ms", 500}});
        game.ok({{"op", "events"}});
        clickNamed(game, "save_btn");
        game.ok({{"op", "tick"}});
        auto events = game.ok({{"op", "events"}})["events"];
        game.ok({{"op", "quit"}});

        auto files = pictures(game.picturesDir());
        ASSERT_EQ(files.size(), 1u);
        auto png = readPng(files[0].string());
        ASSERT_TRUE(png.ok);
        EXPECT_EQ(png.width, c.width);
        EXPECT_EQ(png.height, c.height);
        auto at = [&](double stageX, double stageY) {
            return png.at(static_cast<int>(stageX * c.width / 1024),
                          static_cast<int>(stageY * c.height / 768));
        };
        EXPECT_EQ(at(512, 384), kFace);
        for (auto [x, y] : {std::pair{82.0, 82.0}, {884.0, 330.0}, {884.0, 530.0}})
            EXPECT_EQ(at(x, y), kSky) << "a control at " << x << "," << y << " is in the picture";
        EXPECT_EQ(toasts(events), std::vector<std::string>{"Save Image Successfully"});
    }
}

TEST(ShellSave, ControlsAreShownAgainAfterASave) {
    Game game({"--assets", kControls});
    game.ok({{"op", "wait"}, {"ms", 200}});
    clickNamed(game, "save_btn");
    for (const auto& name : {"btn_home", "save_btn", "rate_btn"})
        EXPECT_EQ(game.find(name)[0]["visible"], true) << name;
}

// A double tap on the camera is one save, on every profile; two taps well apart are two.
TEST(ShellSave, ADoubleTapSavesOnceOnEveryProfile) {
    for (const char* profile : kProfiles) {
        SCOPED_TRACE(profile);
        std::vector<std::string> args = profileArgs(profile);
        args.insert(args.end(), {"--assets", kControls});
        Game game(args);
        game.ok({{"op", "wait"}, {"ms", 200}});
        clickNamed(game, "save_btn");
        game.ok({{"op", "wait"}, {"ms", 200}});
        clickNamed(game, "save_btn");
        game.ok({{"op", "tick"}});
        game.ok({{"op", "quit"}});
        EXPECT_EQ(pictures(game.picturesDir()).size(), 1u);
    }
}

TEST(ShellSave, TapsOnTheCameraWithinASaveTakeNoSecondPicture) {
    struct Case {
        std::vector<double> gapsMs;  // between the taps
        size_t pictures;
    };
    for (const Case& c : {Case{{0}, 1}, Case{{250}, 1}, Case{{120, 120, 120}, 1}, Case{{1200}, 2},
                          Case{{250, 1100}, 2}}) {
        SCOPED_TRACE(::testing::PrintToString(c.gapsMs));
        Game game({"--assets", kControls});
        game.ok({{"op", "wait"}, {"ms", 200}});
        clickNamed(game, "save_btn");
        for (double gap : c.gapsMs) {
            if (gap > 0) game.ok({{"op", "wait"}, {"ms", gap}});
            clickNamed(game, "save_btn");
        }
        game.ok({{"op", "tick"}});
        auto events = game.ok({{"op", "events"}})["events"];
        game.ok({{"op", "quit"}});
        EXPECT_EQ(pictures(game.picturesDir()).size(), c.pictures);
        EXPECT_EQ(toasts(events), std::vector<std::string>(c.pictures, "Save Image Successfully"));
    }
}

TEST(ShellSave, WithoutAGalleryTheToastSaysItFailed) {
    Game game({"--assets", kControls, "--no-gallery"});
    game.ok({{"op", "wait"}, {"ms", 200}});
    clickNamed(game, "save_btn");
    game.ok({{"op", "tick"}});
    auto events = game.ok({{"op", "events"}})["events"];
    game.ok({{"op", "quit"}});
    EXPECT_TRUE(pictures(game.picturesDir()).empty());
    EXPECT_EQ(toasts(events), std::vector<std::string>{"Save Image Failed"});
}

// Without --pictures-dir the pictures go to the user's pictures folder: XDG_PICTURES_DIR
// when set to a folder, else what the user-dirs file names (as GLib reads it), else
// ~/Pictures. An automation run only records where its picture would go. One run a case:
// GLib reads the user-dirs file once.
TEST(ShellSave, ThePicturesFolderIsTheUsersAsTheUserDirsFileNamesIt) {
    struct Case {
        const char* environment;  // XDG_PICTURES_DIR, or null for unset
        bool userDirsFile;        // user-dirs.dirs names $HOME/Bilder
        const char* expected;     // under the test's folder
    };
    const Case cases[] = {
        {nullptr, false, "home/Pictures"},  {nullptr, true, "home/Bilder"},
        {"@/elsewhere", true, "elsewhere"}, {"relative/pics", true, "home/Bilder"},
        {"", false, "home/Pictures"},
    };
    TempDir dir;
    const auto config = dir.path() / "config";
    std::filesystem::create_directories(config);
    for (const Case& c : cases) {
        std::filesystem::remove(config / "user-dirs.dirs");
        if (c.userDirsFile)
            std::ofstream(config / "user-dirs.dirs")
                << "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
        std::string value = c.environment ? c.environment : "";
        if (value.rfind('@', 0) == 0) value = (dir.path() / value.substr(2)).string();
        SCOPED_TRACE("XDG_PICTURES_DIR=" + (c.environment ? value : "(unset)") +
                     (c.userDirsFile ? " with" : " without") + " a user-dirs file");
        Game::Launch launch;
        launch.environment = {{"HOME", (dir.path() / "home").string()},
                              {"XDG_CONFIG_HOME", config.string()},
                              {"XDG_PICTURES_DIR", c.environment ? std::optional(value) : std::nullopt}};
        Game game({"--assets", kControls, "--pictures-dir", ""}, launch);
        game.ok({{"op", "wait"}, {"ms", 200}});
        game.ok({{"op", "events"}});
        clickNamed(game, "save_btn");
        const auto events = game.ok({{"op", "events"}})["events"];
        std::filesystem::path saved;
        for (const auto& e : events)
            if (e["kind"] == "gallery") saved = e["path"].get<std::string>();
        EXPECT_EQ(saved.parent_path().parent_path(), dir.path() / c.expected) << events.dump();
    }
}

// A really full disk: a small filesystem of its own, filled to the last byte, as the
// pictures folder. The picture cannot reach it, and the toast says so.
TEST(ShellSave, OnAFullDiskTheToastSaysItFailed) {
    TempDir pics;
    if (::mount("tmpfs", pics.path().c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "mounting a small filesystem needs root: " << std::strerror(errno);
    struct Unmount {
        std::string path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{pics.path().string()};
    {
        std::ofstream filler(pics.path() / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    Game game({"--assets", kControls, "--pictures-dir", pics.path().string()});
    game.ok({{"op", "wait"}, {"ms", 500}});
    game.ok({{"op", "events"}});
    clickNamed(game, "save_btn");
    game.ok({{"op", "tick"}});
    auto events = game.ok({{"op", "events"}})["events"];
    game.ok({{"op", "quit"}});
    EXPECT_EQ(toasts(events), std::vector<std::string>{"Save Image Failed"});
    EXPECT_EQ(pictures(pics.path().string()).size(), 1u) << "only the filler";
}

}  // namespace
}  // namespace fp::e2e
