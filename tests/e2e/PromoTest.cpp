// The promotion controls in the real game: a remote configuration naming a mini-game link and
// a catalogue on a local server puts the mini-game button on the title screen and the
// promoted game's icon on level selection, and their clicks open their links once a grown-up
// has answered the gate.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "PromotionServer.hpp"
#include "ShellSupport.hpp"

namespace fp::e2e {
namespace {

class PromoTest : public ::testing::Test {
protected:
    void SetUp() override { servePromotion(server, config); }

    // Ticks the game, letting real time pass for the network, until `done` or five seconds.
    bool tickUntil(Game& game, const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < until) {
            game.ok({{"op", "tick"}, {"frames", 2}});
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }
    static bool shows(const Json& nodes) {
        return nodes.size() == 1 && nodes[0]["visible"] == true &&
               nodes[0]["bounds"][2].get<double>() > 0;
    }
    static std::vector<Json> eventsOf(const Json& events, const std::string& kind) {
        std::vector<Json> found;
        for (const auto& e : events)
            if (e.value("kind", "") == kind) found.push_back(e);
        return found;
    }
    static bool tracked(const Json& events, const std::string& key) {
        for (const auto& e : eventsOf(events, "host")) {
            if (e.value("command", "") == "QUORREL_GOOGLE_ANALYTICS" &&
                e["payload"].value("key", "") == key)
                return true;
        }
        return false;
    }

    test::LocalHttpServer server;
    TempDir config;
};

TEST_F(PromoTest, TheConfiguredControlsShowAndOpenTheirLinks) {
    Game game({"--remote-config", config / "remote.json"});
    ASSERT_TRUE(tickUntil(game, [&] { return shows(game.find("minigame_btn")); }))
        << game.find("minigame_btn").dump();
    ASSERT_TRUE(shows(game.find("shortcut_btn")));
    game.ok({{"op", "events"}});

    // A wrong answer opens nothing; the right one opens the link.
    game.clickCentre(game.find("minigame_btn")[0]);
    answerGate(game, false);
    auto events = game.ok({{"op", "events"}})["events"];
    EXPECT_TRUE(eventsOf(events, "url").empty()) << events.dump();
    EXPECT_FALSE(tracked(events, "umg_click"));
    EXPECT_TRUE(game.find("parentalGate").empty()) << "the gate has closed";
    game.clickCentre(game.find("minigame_btn")[0]);
    answerGate(game);
    events = game.ok({{"op", "events"}})["events"];
    auto urls = eventsOf(events, "url");
    ASSERT_EQ(urls.size(), 1u) << events.dump();
    EXPECT_EQ(urls[0]["url"], "https://mini.example/play");
    EXPECT_TRUE(tracked(events, "umg_click"));

    game.clickCentre(game.find("playBtn")[0]);
    ASSERT_TRUE(tickUntil(game, [&] { return shows(game.find("iconad_mc")); }))
        << game.find("iconad_mc").dump();
    EXPECT_EQ(server.count("/catalogue"), 1);
    game.ok({{"op", "tick"}, {"frames", 5}});
    game.ok({{"op", "events"}});
    game.clickCentre(game.find("iconad_mc")[0]);
    answerGate(game);
    events = game.ok({{"op", "events"}})["events"];
    urls = eventsOf(events, "url");
    ASSERT_EQ(urls.size(), 1u) << events.dump();
    EXPECT_EQ(urls[0]["url"], "https://promoted.example/");
    EXPECT_TRUE(tracked(events, "uad_click"));
}

TEST_F(PromoTest, WithoutAConfigurationOnlyTheShortcutShowsAndItAsksFirst) {
    Game game;
    game.ok({{"op", "tick"}, {"frames", 10}});
    auto nodes = game.find("minigame_btn");
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0]["visible"], false);
    ASSERT_TRUE(shows(game.find("shortcut_btn"))) << "the shortcut keeps its embedded picture";

    // The shortcut asks first, then has the host make a "Free Games" link to the portal.
    game.ok({{"op", "events"}});
    game.clickCentre(game.find("shortcut_btn")[0]);
    game.ok({{"op", "wait"}, {"ms", 700}});
    auto ok = game.find("ok_mc");
    ASSERT_EQ(ok.size(), 1u);
    game.clickCentre(ok[0]);
    answerGate(game);
    EXPECT_TRUE(game.find("ok_mc").empty()) << "the popup is gone";
    const auto events = game.ok({{"op", "events"}})["events"];
    Json shortcut;
    std::vector<bool> banner;
    for (const auto& e : eventsOf(events, "host")) {
        if (e["command"] == "QUORREL_UTIL_CREATE_SHORTCUT") shortcut = e["payload"];
        if (e["command"] == "QUORREL_SET_BANNER_AD_VISIBLE")
            banner.push_back(e["payload"]["visible"]);
    }
    ASSERT_TRUE(shortcut.is_object()) << events.dump();
    EXPECT_EQ(shortcut["name"], "Free Games");
    EXPECT_EQ(shortcut["url"], "https://www.facepaint-games.example/");
    EXPECT_GT(shortcut["icon"]["bytes"].get<int>(), 0);
    EXPECT_EQ(banner, (std::vector<bool>{false, true}));
    EXPECT_TRUE(tracked(events, "ushortcut_click"));
}

// The configured icon names a local file: only a picture becomes the icon, written anew as a
// PNG; any other file (the store's key, say) reaches the applications folder in no form.
TEST_F(PromoTest, AShortcutIconIsAPictureWrittenAnewNeverACopyOfALocalFile) {
    const std::string secret = "-----BEGIN KEY-----\nc2VjcmV0IGtleSBieXRlcw==\n";
    std::ofstream(config.path() / "store.key") << secret;
    std::filesystem::copy_file(std::string(FP_FIXTURES_DIR) + "/pictures/orange-40x30.jpg",
                               config.path() / "icon.jpg");
    for (const char* icon : {"store.key", "icon.jpg"}) {
        SCOPED_TRACE(icon);
        const auto apps = config.path() / ("apps-" + std::string(icon));
        std::ofstream(config.path() / "shortcut.json")
            << R"({"scName":"Games","scLink":"https://games.example/","scIcon":")" << icon
            << "\"}";
        Game game({"--remote-config", config / "shortcut.json", "--applications-dir", apps});
        game.ok({{"op", "tick"}, {"frames", 10}});
        ASSERT_TRUE(shows(game.find("shortcut_btn")));
        game.clickCentre(game.find("shortcut_btn")[0]);
        game.ok({{"op", "wait"}, {"ms", 700}});
        game.clickCentre(game.find("ok_mc").at(0));
        answerGate(game);
        const auto entry = apps / "facepaint-shortcut-games.desktop";
        ASSERT_TRUE(std::filesystem::exists(entry));
        for (const auto& file : std::filesystem::directory_iterator(apps)) {
            std::ifstream in(file.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            EXPECT_EQ(bytes.find("c2VjcmV0"), std::string::npos) << file.path();
        }
        const auto png = apps / "facepaint-shortcut-games.png";
        if (std::string(icon) == "store.key") {
            EXPECT_FALSE(std::filesystem::exists(png));
        } else {
            const auto pixels = readPng(png.string());
            ASSERT_TRUE(pixels.ok) << "the JPEG became a PNG";
            EXPECT_EQ(pixels.width, 40);
            EXPECT_EQ(pixels.height, 30);
        }
    }
}

TEST_F(PromoTest, APictureThatClaimsMoreThanItHoldsIsRefusedAndTheGameStillQuits) {
    std::ifstream in(std::string(FP_FIXTURES_DIR) + "/pictures/bkgd-claims-64mb.png",
                     std::ios::binary);
    const std::string hostile{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(hostile.empty());
    server.route("/hostile.png", {hostile, "image/png"});
    std::ofstream(config.path() / "hostile.json")
        << R"({"mgLink":"https://mini.example/play","mgLogo":")" + server.url("/hostile.png") +
               R"(","scLogo":")" + server.url("/hostile.png") + "\"}";
    Game game({"--remote-config", config / "hostile.json"});
    ASSERT_TRUE(tickUntil(game, [&] { return server.count("/hostile.png") >= 2; }));
    game.ok({{"op", "wait"}, {"ms", 500}});
    EXPECT_TRUE(shows(game.find("minigame_btn"))) << "the button keeps its embedded logo";

    game.send(R"({"op":"quit"})");
    EXPECT_EQ(game.waitExit(std::chrono::seconds(5)), 0) << game.errorText();
    EXPECT_EQ(game.errorText().find("libpng"), std::string::npos) << game.errorText();
}

// The node in `tree` that holds a child named `child`, or null.
Json holderOf(const Json& tree, const std::string& child) {
    for (const auto& c : tree.value("children", Json::array())) {
        if (c["name"] == child) return tree;
        if (auto found = holderOf(c, child); !found.is_null()) return found;
    }
    return nullptr;
}

TEST_F(PromoTest, TheShortcutPopupLiesWhollyOnTheScreenOfTheDevicesThatOfferIt) {
    for (const char* device : {"", "android-phone", "android-tablet"}) {
        SCOPED_TRACE(*device ? device : "desktop");
        std::vector<std::string> args;
        if (*device) args = {"--device", device};
        Game game(args);
        game.ok({{"op", "tick"}, {"frames", 10}});
        ASSERT_TRUE(shows(game.find("shortcut_btn")));
        game.clickCentre(game.find("shortcut_btn")[0]);
        game.ok({{"op", "wait"}, {"ms", 1700}});  // opened, and its close button shown
        const Json drawing = holderOf(game.ok({{"op", "tree"}})["tree"], "ok_mc");
        ASSERT_FALSE(drawing.is_null());
        for (const Json& part : {drawing, game.find("close_mc").at(0)}) {
            const auto& b = part["bounds"];
            EXPECT_GE(b[0].get<double>(), 0) << part["name"];
            EXPECT_GE(b[1].get<double>(), 0) << part["name"];
            EXPECT_LE(b[0].get<double>() + b[2].get<double>(), 1024) << part["name"];
            EXPECT_LE(b[1].get<double>() + b[3].get<double>(), 768) << part["name"];
        }
    }
}

}  // namespace
}  // namespace fp::e2e
