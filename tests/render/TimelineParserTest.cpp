#include "render/TimelineParser.hpp"

#include <gtest/gtest.h>

#include "render/ArtworkError.hpp"

namespace fp::render {
namespace {

TEST(TimelineParser, ReadsEveryKindWithItsDefaults) {
    auto symbols = TimelineParser::parse(R"({"symbols": [
        {"name": "Screen", "class": "SplashScreen", "frames": 3, "params": {"n": 1},
         "placements": [{"art": "bg.svg"},
                        {"name": "a_mc", "symbol": "Other", "x": 5, "y": 6, "from": 2,
                         "scaleX": 2, "rotation": 90, "alpha": 0.5, "visible": false}]},
        {"name": "Other", "kind": "button", "up": [{"art": "u.svg"}], "hit": [{"art": "h.svg"}]},
        {"name": "R", "kind": "reveal", "frames": 150, "art": "a.svg", "stroke": "spiral",
         "script": {"noStop": [100], "show": {"mcsp1": [150]}, "hideSelf": [150], "stopBar": [99]}},
        {"name": "P", "kind": "progress", "frames": 300, "art": "f.svg", "back": "b.svg"},
        {"name": "I", "kind": "image", "art": "i.svg", "width": 10},
        {"name": "B", "kind": "bytes", "file": "x.png"}
    ]})",
                                         "t.json");
    ASSERT_EQ(symbols.size(), 6u);
    const SymbolSpec& screen = symbols[0];
    EXPECT_EQ(screen.className, "SplashScreen");
    EXPECT_EQ(screen.params["n"], 1);
    ASSERT_EQ(screen.placements.size(), 2u);
    EXPECT_EQ(screen.placements[0].from, 1);
    EXPECT_EQ(screen.placements[0].to, 3);
    const PlacementSpec& a = screen.placements[1];
    EXPECT_EQ(a.symbol, "Other");
    EXPECT_EQ(a.from, 2);
    EXPECT_EQ(a.to, 3);
    EXPECT_DOUBLE_EQ(a.scaleX, 2);
    EXPECT_DOUBLE_EQ(a.scaleY, 1);
    EXPECT_FALSE(a.visible);

    const SymbolSpec& button = symbols[1];
    EXPECT_EQ(button.kind, SymbolKind::Button);
    EXPECT_EQ(button.looks[kLookOver][0].art, "u.svg");  // missing looks are the up look
    EXPECT_EQ(button.looks[kLookHit][0].art, "h.svg");

    EXPECT_EQ(symbols[2].stroke, StrokePattern::Spiral);
    EXPECT_EQ(symbols[2].script.noStop, std::vector<int>{100});
    EXPECT_EQ(symbols[2].script.show.at("mcsp1"), std::vector<int>{150});
    EXPECT_EQ(symbols[3].back, "b.svg");
    EXPECT_EQ(symbols[4].width, 10);
    EXPECT_EQ(symbols[4].height, 0);
    EXPECT_EQ(symbols[5].bytesFile, "x.png");
}

TEST(TimelineParser, FaultsNameTheFileAndWhatIsWrong) {
    struct Case {
        const char* json;
        const char* fault;
    };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "\"symbols\" list"},
        {R"({"symbols": [{"frames": 1}]})", "\"name\" is missing"},
        {R"({"symbols": [{"name": "A"}, {"name": "A"}]})", "defined twice"},
        {R"({"symbols": [{"name": "A", "kind": "blob"}]})", "unknown kind"},
        {R"({"symbols": [{"name": "A", "frames": 0}]})", "\"frames\" must be from 1"},
        {R"({"symbols": [{"name": "A", "frames": 1.5}]})", "whole number"},
        {R"({"symbols": [{"name": "A", "placements": [{"x": 1}]}]})", "exactly one of"},
        {R"({"symbols": [{"name": "A", "placements": [{"art": "a", "symbol": "B"}]}]})",
         "exactly one of"},
        {R"({"symbols": [{"name": "A", "frames": 2, "placements": [{"art": "a", "to": 3}]}]})",
         "\"to\" must be from 1 to 2"},
        {R"({"symbols": [{"name": "A", "frames": 3, "placements": [{"art": "a", "from": 3, "to": 2}]}]})",
         "\"from\" must not be after"},
        {R"({"symbols": [{"name": "A", "placements": [{"art": "a", "x": "1"}]}]})",
         "\"x\" must be a number"},
        {R"({"symbols": [{"name": "A", "placements": [{"art": "a", "alpha": 2}]}]})", "alpha"},
        {R"({"symbols": [{"name": "A", "placements": [{"art": "../../etc/passwd"}]}]})",
         "inside art/"},
        {R"({"symbols": [{"name": "A", "placements": [{"name": "n", "art": "a"}, {"name": "n", "art": "b"}]}]})",
         "used twice on one frame"},
        {R"({"symbols": [{"name": "A", "kind": "button"}]})", "needs an \"up\" look"},
        {R"({"symbols": [{"name": "A", "kind": "button", "up": [{"art": "a", "from": 1}]}]})",
         "no frame spans"},
        {R"({"symbols": [{"name": "A", "kind": "reveal", "frames": 5}]})", "\"art\" is missing"},
        {R"({"symbols": [{"name": "A", "kind": "reveal", "frames": 5, "art": "a", "stroke": "zig"}]})",
         "unknown stroke"},
        {R"({"symbols": [{"name": "A", "kind": "reveal", "frames": 5, "art": "a", "script": {"noStop": [6]}}]})",
         "\"noStop\" entries must be from 1 to 5"},
        {R"({"symbols": [{"name": "A", "kind": "reveal", "frames": 5, "art": "a", "script": {"dance": []}}]})",
         "unknown script field"},
        {R"({"symbols": [{"name": "A", "kind": "bytes"}]})", "\"file\" is missing"},
    };
    for (const Case& c : cases) {
        try {
            TimelineParser::parse(c.json, "timelines/x.json");
            ADD_FAILURE() << "expected \"" << c.fault << "\" for " << c.json;
        } catch (const ArtworkError& e) {
            EXPECT_EQ(e.file(), "timelines/x.json");
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos)
                << "expected \"" << c.fault << "\", found \"" << e.what() << "\"";
        }
    }
}

TEST(TimelineParser, AFrameHoldsAtMostAThousandPlacements) {
    const auto symbol = [](int count, int from) {
        std::string json = R"({"symbols": [{"name": "A", "frames": 3, "placements": [)";
        for (int i = 0; i < count; ++i)
            json += std::string(i ? "," : "") + R"({"art": "a", "from": )" +
                    std::to_string(i == 0 ? from : 2) + R"(, "to": )" +
                    std::to_string(i == 0 ? from : 2) + "}";
        return json + "]}]}";
    };
    EXPECT_EQ(TimelineParser::parse(symbol(1000, 2), "t.json")[0].placements.size(), 1000u);
    // The first of 1001 alone on frame 3: no frame holds more than 1000.
    EXPECT_EQ(TimelineParser::parse(symbol(1001, 3), "t.json")[0].placements.size(), 1001u);
    try {
        TimelineParser::parse(symbol(1001, 2), "t.json");
        ADD_FAILURE() << "1001 placements on frame 2 were accepted";
    } catch (const ArtworkError& e) {
        EXPECT_NE(std::string(e.what()).find("frame 2 has more than 1000 placements"),
                  std::string::npos)
            << e.what();
    }
}

TEST(TimelineParser, SpansMayReuseANameWhenTheyDoNotOverlap) {
    auto symbols = TimelineParser::parse(R"({"symbols": [{"name": "A", "frames": 4, "placements": [
        {"name": "hit1", "art": "a", "from": 1, "to": 2},
        {"name": "hit1", "art": "b", "from": 3, "to": 4}]}]})",
                                         "t.json");
    EXPECT_EQ(symbols[0].placements.size(), 2u);
}

}  // namespace
}  // namespace fp::render
