// How the played game starts on a desktop: the window it opens (or why it cannot), full
// screen, what it says when the machine has no sound card, and the assets it refuses.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "e2e/Harness.hpp"

namespace {

using fp::e2e::Game;
using fp::e2e::TempDir;
using namespace std::chrono_literals;

const std::vector<std::string> kBasic = {"--assets", FP_FIXTURES_DIR "/assets-basic"};

// The arguments that start the game on `assets`, or only check them.
std::vector<std::string> startOrCheck(const std::filesystem::path& assets, bool check) {
    return {check ? "--check-assets" : "--assets", assets.string()};
}

// Standard error split into lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < text.size()) {
        size_t nl = text.find('\n', from);
        if (nl == std::string::npos) nl = text.size();
        lines.push_back(text.substr(from, nl - from));
        from = nl + 1;
    }
    return lines;
}

// Waits until the game's standard error holds `text`, at most `timeout`.
bool waitForError(Game& game, const std::string& text, std::chrono::milliseconds timeout) {
    const auto deadline = Game::Clock::now() + timeout;
    while (game.errorText().find(text) == std::string::npos) {
        if (Game::Clock::now() > deadline || game.waitExit(50ms)) return false;
    }
    return true;
}

// An X server of its own, on a free display, with one screen of the given size.
class VirtualDisplay {
public:
    VirtualDisplay(int width, int height) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], 3);
            // It goes with the test and holds none of its output (CTest waits for its end).
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int quiet = ::open("/dev/null", O_WRONLY);  // it reports every busy display
            if (quiet >= 0) {
                ::dup2(quiet, 1);
                ::dup2(quiet, 2);
            }
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            // -noreset: it would otherwise reset as each game quits, and refuse the next one.
            ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten",
                     "tcp", "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // The server writes its number and then a newline: read both before closing, or its
        // second write fails and it stops.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (pid_ > 0 && number.find('\n') == std::string::npos && ::poll(&p, 1, 10000) > 0 &&
               ::read(fds[0], &c, 1) == 1)
            number += c;
        if (number.find('\n') != std::string::npos)
            display_ = std::string(":") + std::to_string(std::atoi(number.c_str()));
        ::close(fds[0]);
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    // Empty when no X server could be started.
    const std::string& name() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace

// With no display at all, a played game does not run where nobody sees it.
TEST(Startup, NoDisplayEndsWithCodeThreeAndOneLineSayingSo) {
    Game game(kBasic, false,
              {{"SDL_VIDEODRIVER", std::nullopt},
               {"DISPLAY", std::nullopt},
               {"WAYLAND_DISPLAY", std::nullopt},
               {"XDG_RUNTIME_DIR", std::nullopt},
               {"SDL_KMSDRM_DEVICE_INDEX", "99"}});  // never the console of a developer's machine
    ASSERT_EQ(game.waitExit(), 3) << game.errorText();
    const auto lines = linesOf(game.errorText());
    ASSERT_EQ(lines.size(), 1u) << game.errorText();
    EXPECT_NE(lines[0].find("no window could be opened"), std::string::npos) << lines[0];
}

// CI asks for the offscreen driver by name; the game then plays (and SIGTERM closes it).
TEST(Startup, OffscreenDriverNamedExplicitlyStillPlays) {
    Game game(kBasic, false, {{"SDL_VIDEODRIVER", "offscreen"}, {"DISPLAY", std::nullopt}});
    EXPECT_FALSE(game.waitExit(1500ms)) << "exited early: " << game.errorText();
    game.sendSignal(SIGTERM);
    EXPECT_EQ(game.waitExit(), 0) << game.errorText();
}

// A session bus that takes connections and never answers (a socket nobody reads: the kernel
// accepts for it) would hold SDL's start of the video for ever. The game tries the bus
// within its bound first, says in one line that it goes on without it, and plays.
TEST(Startup, AWedgedSessionBusHoldsAWindowedStartOnlyForItsBound) {
    TempDir dir;
    const auto socketPath = dir.path() / "bus";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 16), 0);
    struct Close {
        int fd;
        ~Close() { ::close(fd); }
    } close{listener};

    Game::Launch launch;
    launch.environment = {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + socketPath.string()}};
    Game game({"--show"}, launch);
    EXPECT_EQ(game.ok({{"op", "tick"}})["tick"], 1) << game.errorText();
    EXPECT_NE(game.errorText().find("session bus did not answer"), std::string::npos)
        << game.errorText();
    game.ok({{"op", "quit"}});
}

// The played game parses the title's drawings before its first frame and the rest while the
// title shows: the shipped assets play on, and a broken drawing of a later screen still
// stops the start with exit 1, naming the file.
TEST(Startup, ThePlayedGameReadsTheRestOfItsArtBehindTheTitleAndRefusesABrokenDrawing) {
    {
        Game game({}, false, {{"SDL_VIDEODRIVER", "offscreen"}});
        EXPECT_FALSE(game.waitExit(1500ms)) << "exited early: " << game.errorText();
        game.sendSignal(SIGTERM);
        EXPECT_EQ(game.waitExit(), 0) << game.errorText();
    }
    TempDir dir;
    const std::filesystem::path copy = dir.path() / "assets";
    std::filesystem::copy(FP_ASSETS_DIR, copy, std::filesystem::copy_options::recursive);
    std::ofstream(copy / "art" / "stage" / "pencil.svg", std::ios::trunc) << "<svg";
    Game game({"--assets", copy.string()}, false, {{"SDL_VIDEODRIVER", "offscreen"}});
    ASSERT_EQ(game.waitExit(), 1) << game.errorText();
    EXPECT_NE(game.errorText().find("stage/pencil.svg: is not a valid SVG"), std::string::npos)
        << game.errorText();
}

// A machine without a sound card: no ALSA lines, one line of the game's own.
TEST(Startup, NoSoundCardIsOneLineOfOurOwn) {
    TempDir dir;
    const std::string noCards = dir / "asound.conf";
    std::ofstream(noCards) << "# no sound cards\n";
    Game game(kBasic, false,
              {{"SDL_VIDEODRIVER", "offscreen"},
               {"SDL_AUDIODRIVER", "alsa"},
               {"ALSA_CONFIG_PATH", noCards}});
    EXPECT_TRUE(waitForError(game, "no sound device", 10000ms)) << game.errorText();
    game.sendSignal(SIGTERM);
    EXPECT_EQ(game.waitExit(), 0) << game.errorText();
    const auto lines = linesOf(game.errorText());
    EXPECT_EQ(lines.size(), 1u) << game.errorText();
    EXPECT_EQ(game.errorText().find("ALSA"), std::string::npos) << game.errorText();
}

// Full screen: the stage is stretched over the whole display, as on a device.
TEST(Startup, FullScreenStretchesTheStageOverTheDisplay) {
    VirtualDisplay display(1280, 720);
    if (display.name().empty()) GTEST_SKIP() << "no Xvfb to show a window on";
    struct Case {
        bool fullscreen;
        int width, height;
    };
    for (const Case c : {Case{true, 1280, 720}, Case{false, 1024, 768}}) {
        SCOPED_TRACE(c.fullscreen ? "--fullscreen" : "windowed");
        auto args = kBasic;
        args.push_back("--show");
        if (c.fullscreen) args.push_back("--fullscreen");
        Game game(args, true, {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", display.name()}});
        game.ok({{"op", "tick"}});
        auto shot = game.ok({{"op", "screenshot"}, {"path", game.tempPath("shot.png")}});
        EXPECT_EQ(shot["width"], c.width);
        EXPECT_EQ(shot["height"], c.height);
        game.ok({{"op", "quit"}});
        EXPECT_EQ(game.waitExit(), 0) << game.errorText();
    }
}

// An artist's copy of the assets with the play button renamed: the game refuses it at load,
// naming the file and the member, and --check-assets finds the same without starting.
TEST(Startup, AssetsLackingAMemberTheCodeNeedsAreRefusedNamingFileAndMember) {
    TempDir dir;
    const std::filesystem::path copy = dir.path() / "assets";
    std::filesystem::copy(FP_ASSETS_DIR, copy, std::filesystem::copy_options::recursive);
    const auto shell = copy / "timelines" / "shell.json";
    std::string text;
    {
        std::ifstream in(shell);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto at = text.find("\"playBtn\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 9, "\"play_button\"");
    std::ofstream(shell) << text;

    for (bool check : {false, true}) {
        SCOPED_TRACE(check ? "--check-assets" : "--assets");
        Game game(startOrCheck(copy, check), false);
        ASSERT_EQ(game.waitExit(), 1) << game.errorText();
        EXPECT_NE(game.errorText().find("shell.json"), std::string::npos) << game.errorText();
        EXPECT_NE(game.errorText().find("\"playBtn\""), std::string::npos) << game.errorText();
    }
    Game shipped({"--check-assets", FP_ASSETS_DIR}, false);
    EXPECT_EQ(shipped.waitExit(), 0) << shipped.errorText();
}

// The game's own assets without the file of its screens: exit 1 naming it, not a blank start.
TEST(Startup, TheGamesAssetsWithoutTheirScreensFileExitOneNamingIt) {
    TempDir dir;
    const std::filesystem::path copy = dir.path() / "assets";
    std::filesystem::copy(FP_ASSETS_DIR, copy, std::filesystem::copy_options::recursive);
    std::filesystem::remove(copy / "timelines" / "shell.json");
    for (bool check : {false, true}) {
        SCOPED_TRACE(check ? "--check-assets" : "--assets");
        Game game(startOrCheck(copy, check), false);
        ASSERT_EQ(game.waitExit(), 1) << game.errorText();
        EXPECT_NE(game.errorText().find("timelines/shell.json: is missing"), std::string::npos)
            << game.errorText();
    }
}

// A copy of the assets with one file far larger than artwork or a descriptor could be, or a
// FIFO in its place: exit 1 naming the file and why, before reading it, also for
// --check-assets.
TEST(Startup, AssetFilesBeyondTheirCapOrNotRegularAreRefusedNamingThem) {
    struct Case {
        const char* file;
        off_t size;  // 0: a FIFO
        const char* why;
    } cases[] = {
        {"art/help/background.svg", 5 << 20, "larger than 4194304 bytes"},
        {"art/promo/shortcut_icon.png", 5 << 20, "larger than 4194304 bytes"},
        {"timelines/faces_cat.json", 5 << 20, "larger than 4194304 bytes"},
        {"application.xml", 100 << 10, "larger than 65536 bytes"},
        {"art/help/background.svg", 0, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        const std::filesystem::path copy = dir.path() / "assets";
        std::filesystem::copy(FP_ASSETS_DIR, copy, std::filesystem::copy_options::recursive);
        const auto planted = copy / c.file;
        std::filesystem::remove(planted);
        if (c.size) {
            std::ofstream(planted).close();
            ASSERT_EQ(::truncate(planted.c_str(), c.size), 0);
        } else {
            ASSERT_EQ(::mkfifo(planted.c_str(), 0600), 0);
        }
        for (bool check : {false, true}) {
            SCOPED_TRACE(check ? "--check-assets" : "--assets");
            Game game(startOrCheck(copy, check), false);
            ASSERT_EQ(game.waitExit(), 1) << game.errorText();
            EXPECT_NE(game.errorText().find(std::string(c.file) + ": " + c.why), std::string::npos)
                << game.errorText();
        }
    }
}
