#include "render/ArtworkLibrary.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "render/ArtworkError.hpp"

namespace fp::render {
namespace {

std::string fixture(const std::string& name) {
    return std::string(FP_FIXTURES_DIR) + "/" + name;
}

TEST(ArtworkLibrary, LoadsTheBasicFixtureWithEveryDrawingItNames) {
    auto library = ArtworkLibrary::load(fixture("assets-basic"));
    ASSERT_NE(library->symbol("FixtureScreen"), nullptr);
    EXPECT_EQ(library->symbols().front().name, "FixtureScreen");
    EXPECT_EQ(library->symbol("RoundButton")->kind, SymbolKind::Button);
    auto round = library->art("round_up.svg");
    ASSERT_NE(round, nullptr);
    EXPECT_DOUBLE_EQ(round->width(), 120);
    EXPECT_NE(library->strokes("Reveal"), nullptr);
    EXPECT_EQ(library->strokes("Bar"), nullptr);
    EXPECT_EQ(library->symbol("Nothing"), nullptr);
}

TEST(ArtworkLibrary, EachBrokenFolderIsReportedNamingTheFileAndTheFault) {
    struct Case {
        const char* folder;
        const char* file;   // tail of the file the message names
        const char* fault;  // part of the fault
    };
    const Case cases[] = {
        {"assets-broken-json", "timelines/bad.json", "not valid JSON"},
        {"assets-broken-missing-art", "art/gone.svg", "is missing"},
        {"assets-broken-svg", "art/bad.svg", "not a valid SVG"},
        {"assets-broken-symbol", "timelines/a.json", "unknown symbol \"Nowhere\""},
        {"assets-broken-cycle", "timelines/a.json", "places itself"},
        {"assets-broken-no-timelines", "timelines", "is missing"},
        {"assets-broken-duplicate", "timelines/two.json", "already defined in"},
        {"assets-broken-field", "timelines/a.json", "\"from\" must be from 1 to 2"},
        {"assets-nowhere", "timelines", "is missing"},
    };
    // Read when needed, a malformed drawing is found by reading on, not by the load.
    for (const Case& c : cases) {
        for (ArtReading reading : {ArtReading::AtLoad, ArtReading::WhenNeeded}) {
            SCOPED_TRACE(reading == ArtReading::AtLoad ? "read at load" : "read when needed");
            try {
                auto library = ArtworkLibrary::load(fixture(c.folder), reading);
                while (library->readNextArt()) {
                }
                ADD_FAILURE() << c.folder << " loaded without an error";
            } catch (const ArtworkError& e) {
                std::string file = e.file();
                EXPECT_TRUE(file.size() >= strlen(c.file) &&
                            file.compare(file.size() - strlen(c.file), strlen(c.file), c.file) == 0)
                    << c.folder << ": expected the file " << c.file << ", found " << file;
                EXPECT_NE(e.fault().find(c.fault), std::string::npos)
                    << c.folder << ": expected \"" << c.fault << "\", found \"" << e.what() << "\"";
            }
        }
    }
}

TEST(ArtworkLibrary, DrawingsReadWhenNeededAreParsedWhenFirstMeasuredOrWhenReadingReachesThem) {
    auto library = ArtworkLibrary::load(fixture("assets-basic"), ArtReading::WhenNeeded);
    auto down = library->art("round_down.svg");
    ASSERT_NE(down, nullptr);
    EXPECT_FALSE(down->parsed());
    EXPECT_DOUBLE_EQ(down->width(), 120);  // a screen built before reading got there
    EXPECT_TRUE(down->parsed());
    EXPECT_FALSE(library->art("round_up.svg")->parsed()) << "a picture waits until asked for";
    const Image* picture = library->picture("Picture_C");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 60);
    EXPECT_GT(picture->alpha(30, 30), 0) << "drawn from its drawing";
    EXPECT_EQ(library->picture("Picture_C"), picture) << "drawn once";
    int read = 0;
    while (library->readNextArt()) ++read;
    EXPECT_GT(read, 0);
    EXPECT_FALSE(library->readNextArt()) << "nothing is left once it said so";
    for (const SymbolSpec& s : library->symbols()) {
        for (const PlacementSpec& p : s.placements) {
            if (!p.art.empty()) {
                EXPECT_TRUE(library->art(p.art)->parsed()) << p.art;
            }
        }
    }
}

// A screen drew the broken drawing before reading reached it: it showed nothing, and
// reading on still reports it.
TEST(ArtworkLibrary, ABrokenDrawingMeasuredBeforeReadingIsEmptyAndStillReported) {
    auto library = ArtworkLibrary::load(fixture("assets-broken-svg"), ArtReading::WhenNeeded);
    auto bad = library->art("bad.svg");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->width(), 0);
    EXPECT_EQ(bad->height(), 0);
    EXPECT_THROW(library->readNextArt(), ArtworkError);
}

TEST(ArtworkLibrary, TheShippedAssetsLoad) {
    if (!std::filesystem::exists(std::string(FP_ASSETS_DIR) + "/timelines")) {
        GTEST_SKIP() << "no artwork shipped yet";
    }
    EXPECT_NO_THROW(ArtworkLibrary::load(FP_ASSETS_DIR));
}

}  // namespace
}  // namespace fp::render
