// The game installed like a desktop application: by the install rules into a scratch prefix,
// and from its Debian package unpacked into a scratch root. Each copy is started from `/`
// and plays the title through the automation protocol, so it finds its assets from where
// it is, not from the source tree.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "e2e/Harness.hpp"

namespace {

namespace fs = std::filesystem;
using fp::e2e::Game;
using fp::e2e::TempDir;

// Runs `command` through the shell; its exit status and what it printed.
std::pair<int, std::string> run(const std::string& command) {
    std::string said;
    FILE* out = popen((command + " 2>&1").c_str(), "r");
    if (!out) return {-1, "cannot run " + command};
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, out)) said.append(buf, n);
    const int status = pclose(out);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, said};
}

std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The installed binary shows the title from `/`, and its play button leads on.
void playTheTitle(const fs::path& binary) {
    Game::Launch launch;
    launch.binary = binary.string();
    launch.workingDir = "/";
    Game game({}, launch);
    game.ok({{"op", "tick"}});
    ASSERT_EQ(game.ok({{"op", "tree"}})["screen"], "SplashScreen") << game.errorText();
    auto play = game.find("playBtn");
    ASSERT_EQ(play.size(), 1u);
    game.clickCentre(play[0]);
    game.ok({{"op", "tick"}});
    EXPECT_EQ(game.ok({{"op", "tree"}})["screen"], "GamePlay");
    game.ok({{"op", "quit"}});
    EXPECT_EQ(game.waitExit(), 0) << game.errorText();
}

// Under a German locale the installed binary finds its catalogues beside itself: level
// selection's title is drawn in German.
void playInGerman(const fs::path& binary) {
    Game::Launch launch;
    launch.binary = binary.string();
    launch.workingDir = "/";
    launch.environment = {{"LANG", "de_DE.UTF-8"}};
    Game game({}, launch);
    game.ok({{"op", "tick"}});
    auto play = game.find("playBtn");
    ASSERT_EQ(play.size(), 1u) << game.errorText();
    game.clickCentre(play[0]);
    game.ok({{"op", "tick"}});
    EXPECT_NE(game.ok({{"op", "tree"}})["tree"].dump().find("\"text\":\"Wähle ein Gesicht!\""),
              std::string::npos);
    game.ok({{"op", "quit"}});
    EXPECT_EQ(game.waitExit(), 0) << game.errorText();
}

}  // namespace

TEST(Installed, InstallRulesGiveAGameThatFindsItsAssetsBesideItself) {
    TempDir destdir;
    const std::string prefix = "/opt/facepaint-test";
    auto [code, said] = run("DESTDIR=" + quoted(destdir.path()) + " " + quoted(FP_CMAKE) +
                            " --install " + quoted(FP_BUILD_DIR) + " --prefix " + prefix);
    ASSERT_EQ(code, 0) << said;
    const fs::path root = destdir.path() / prefix.substr(1);
    const fs::path binary = root / "bin" / "facepaint";
    for (const char* file :
         {"share/facepaint/application.xml", "share/facepaint/timelines/shell.json",
          "share/applications/com.facepaint.kids.desktop",
          "share/metainfo/com.facepaint.kids.metainfo.xml",
          "share/icons/hicolor/scalable/apps/com.facepaint.kids.svg",
          "share/icons/hicolor/256x256/apps/com.facepaint.kids.png",
          "share/man/man6/facepaint.6.gz", "share/doc/facepaint/copyright",
          "share/locale/de/LC_MESSAGES/facepaint.mo",
          "share/locale/zh_CN/LC_MESSAGES/facepaint.mo"}) {
        EXPECT_TRUE(fs::is_regular_file(root / file)) << file;
    }
    // The PNG icon is 256 px square (its header's width and height, big-endian).
    const std::string icon =
        readFile(root / "share/icons/hicolor/256x256/apps/com.facepaint.kids.png");
    ASSERT_GE(icon.size(), 24u);
    EXPECT_EQ(icon.substr(16, 8), std::string("\0\0\1\0\0\0\1\0", 8)) << "not 256 x 256";
    EXPECT_EQ(readFile(binary).find(FP_SOURCE_DIR "/assets"), std::string::npos)
        << "the binary names the source tree's assets";
    const std::string entry = readFile(root / "share/applications/com.facepaint.kids.desktop");
    EXPECT_NE(entry.find("Exec=\"" + prefix + "/bin/facepaint\" --fullscreen\n"), std::string::npos)
        << entry;
    EXPECT_NE(entry.find("StartupWMClass=com.facepaint.kids\n"), std::string::npos)
        << "the window's class, which docks match to the entry";
    playTheTitle(binary);
    playInGerman(binary);
}

// The package as a packager checks it: two packings of one build give the same bytes,
// lintian finds no error or warning in it (its info tags are printed for whoever reads the
// log), and unpacked into a scratch root it plays the title from /usr/games.
TEST(Installed, DebianPackageIsReproducibleLintianCleanAndPlaysTheTitle) {
    if (run("command -v dpkg-deb").first != 0) GTEST_SKIP() << "no dpkg-deb to build a package";
    TempDir dir;
    auto pack = [&](const std::string& name) {
        auto [code, said] = run("cd " + quoted(FP_BUILD_DIR) + " && " + quoted(FP_CPACK) +
                                " -G DEB -B " + quoted(dir.path() / name));
        EXPECT_EQ(code, 0) << said;
        fs::path deb;
        for (const auto& e : fs::directory_iterator(dir.path() / name))
            if (e.path().extension() == ".deb") deb = e.path();
        EXPECT_FALSE(deb.empty()) << said;
        return deb;
    };
    const fs::path deb = pack("first");
    const fs::path again = pack("again");
    ASSERT_FALSE(deb.empty() || again.empty());
    EXPECT_EQ(readFile(deb), readFile(again)) << "two packings of one build differ";

    const auto fields = run("dpkg-deb -f " + quoted(deb) + " Section Depends Recommends");
    for (const char* wanted : {"Section: games", "libsdl2-2.0-0", "libcairo2", "librsvg2-2",
                               "libsqlite3-0", "xdg-utils", "Recommends: libcurl4 (>= 7.85.0)",
                               "libsdl2-mixer-2.0-0", "fonts-wqy-microhei | fonts-noto-cjk"})
        EXPECT_NE(fields.second.find(wanted), std::string::npos) << wanted << "\n" << fields.second;

    const auto conffiles = run("dpkg-deb -I " + quoted(deb) + " conffiles");
    EXPECT_EQ(conffiles.second, "/etc/facepaint/settings.json\n") << "the family's settings";

    const auto lintian = run("lintian -EIL +pedantic " + quoted(deb));
    std::string faults;
    std::istringstream lines(lintian.second);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("E: ", 0) == 0 || line.rfind("W: ", 0) == 0) faults += line + "\n";
    EXPECT_EQ(lintian.first, 0) << lintian.second;
    EXPECT_EQ(faults, "") << lintian.second;
    std::printf("lintian -EIL +pedantic:\n%s", lintian.second.c_str());

    const fs::path root = dir.path() / "root";
    auto unpacked = run("dpkg -x " + quoted(deb) + " " + quoted(root));
    ASSERT_EQ(unpacked.first, 0) << unpacked.second;
    const std::string entry = readFile(root / "usr/share/applications/com.facepaint.kids.desktop");
    EXPECT_NE(entry.find("Exec=\"/usr/games/facepaint\" --fullscreen\n"), std::string::npos)
        << entry;
    EXPECT_FALSE(fs::exists(root / "usr/bin")) << "the package's program belongs in /usr/games";
    playTheTitle(root / "usr/games/facepaint");
    playInGerman(root / "usr/games/facepaint");
}
