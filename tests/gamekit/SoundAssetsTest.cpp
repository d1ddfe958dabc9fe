#include "gamekit/SoundAssets.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "gamekit/support/RecordingSounds.hpp"

namespace fp {
namespace {

TEST(SoundAssets, NamedSoundsAreOneObjectEach) {
    test::RecordingSounds::fresh();
    auto click = SoundAssets::defaultClickSound();
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click, SoundAssets::defaultClickSound());
    EXPECT_EQ(click->assetName(), "DefaultClickSound_C");
    EXPECT_EQ(SoundAssets::snapshotSound()->assetName(), "SnapshotSound_C");
    EXPECT_EQ(SoundAssets::snapshotSound(), SoundAssets::snapshotSound());
}

TEST(SoundAssets, NumberedLookupsFallBackToTheFirstSoundInObjectsOfTheirOwn) {
    test::RecordingSounds::fresh();
    struct Case {
        std::shared_ptr<SoundAssets::Sound> (*lookup)(unsigned);
        unsigned n;
        const char* asset;
    };
    const Case cases[] = {
        {SoundAssets::getEffectSound, 1, "EffectSound1_C"},
        {SoundAssets::getEffectSound, 4, "EffectSound4_C"},
        {SoundAssets::getEffectSound, 5, "EffectSound1_C"},
        {SoundAssets::getEffectSound, 0, "EffectSound1_C"},
        {SoundAssets::getEffectSound, 9, "EffectSound1_C"},
        {SoundAssets::getClickSound, 3, "ClickSound3_C"},
        {SoundAssets::getClickSound, 4, "ClickSound1_C"},
    };
    for (const auto& c : cases) {
        auto sound = c.lookup(c.n);
        ASSERT_NE(sound, nullptr) << c.asset << " for " << c.n;
        EXPECT_EQ(sound->assetName(), c.asset) << "number " << c.n;
        EXPECT_EQ(sound, c.lookup(c.n)) << "number " << c.n << " should keep its object";
    }
    EXPECT_EQ(SoundAssets::getEffectSound(), SoundAssets::getEffectSound(1));
    EXPECT_NE(SoundAssets::getEffectSound(1), SoundAssets::getEffectSound(5));
    EXPECT_NE(SoundAssets::getEffectSound(0), SoundAssets::getEffectSound(9));
}

TEST(SoundAssets, AFailedLookupGivesNoneAndTheNextOneTriesAgain) {
    struct Case {
        std::shared_ptr<SoundAssets::Sound> (*lookup)();
        const char* asset;
    };
    const Case cases[] = {
        {[] { return SoundAssets::getClickSound(2); }, "ClickSound2_C"},
        {SoundAssets::defaultClickSound, "DefaultClickSound_C"},
        {SoundAssets::snapshotSound, "SnapshotSound_C"},
    };
    for (const auto& c : cases) {
        auto& sounds = test::RecordingSounds::fresh();
        sounds.failNext = true;
        EXPECT_EQ(c.lookup(), nullptr) << c.asset;
        auto again = c.lookup();
        ASSERT_NE(again, nullptr) << c.asset;
        EXPECT_EQ(again->assetName(), c.asset);
    }
}

TEST(SoundAssets, ReleasedSoundsAreMadeAgainFromThePlayerInstalledThen) {
    auto& sounds = test::RecordingSounds::fresh();
    const auto click = SoundAssets::defaultClickSound();
    const auto effect = SoundAssets::getEffectSound(2);
    const int made = sounds.created;
    SoundAssets::release();
    EXPECT_NE(SoundAssets::defaultClickSound(), click);
    EXPECT_NE(SoundAssets::getEffectSound(2), effect);
    EXPECT_EQ(sounds.created, made + 2);
}

TEST(SoundAssets, EveryAssetHasItsSoundFile) {
    for (const char* name :
         {"DefaultClickSound_C", "SnapshotSound_C", "EffectSound1_C", "EffectSound2_C",
          "EffectSound3_C", "EffectSound4_C", "ClickSound1_C", "ClickSound2_C", "ClickSound3_C"}) {
        EXPECT_TRUE(SoundAssets::hasAsset(name)) << name;
        const auto file =
            std::filesystem::path(FP_ASSETS_DIR) / "sounds" / (std::string(name) + ".wav");
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file << " should exist";
    }
    EXPECT_FALSE(SoundAssets::hasAsset("EffectSound5_C"));
}

TEST(SoundAssets, PlayingTwiceOverlapsOnOneObject) {
    auto& sounds = test::RecordingSounds::fresh();
    auto click = SoundAssets::defaultClickSound();
    click->play();
    click->play();
    EXPECT_EQ(sounds.plays,
              (std::vector<std::string>{"DefaultClickSound_C", "DefaultClickSound_C"}));
}

}  // namespace
}  // namespace fp
