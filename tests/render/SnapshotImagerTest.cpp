#include "render/SnapshotImager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "render/ArtGraphic.hpp"
#include "runtime/Shape.hpp"
#include "runtime/Sprite.hpp"

namespace fp::render {
namespace {

std::shared_ptr<SvgArt> fixtureArt(const std::string& name) {
    return SvgArt::load(std::string(FP_FIXTURES_DIR) + "/assets-basic/art/" + name);
}

// Where the two pictures differ first, or an empty text when they are the same.
std::string firstDifference(const runtime::BitmapData& a, const runtime::BitmapData& b) {
    if (a.width() != b.width() || a.height() != b.height()) return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return {};
}

// A stage of art only (as a finished face is): stretched, scaled, turned, faded, nested,
// with a hidden member, on a stage of another shape than the picture.
struct ArtStage {
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(100, 80);
    std::shared_ptr<ArtCache> cache = std::make_shared<ArtCache>();
    std::shared_ptr<ArtGraphic> background, turned, hidden;
    std::shared_ptr<runtime::Sprite> faded;

    ArtStage() {
        background = stage->addChild(std::make_shared<ArtGraphic>(fixtureArt("background.svg")));
        background->setScale(0.4);
        faded = stage->addChild(std::make_shared<runtime::Sprite>());
        faded->setAlpha(0.6);
        turned = faded->addChild(std::make_shared<ArtGraphic>(fixtureArt("round_up.svg")));
        turned->setPosition(30.3, 12.7);
        turned->setScale(0.37);
        turned->setRotation(20);
        auto square = faded->addChild(std::make_shared<ArtGraphic>(fixtureArt("red_square.svg")));
        square->setPosition(61.5, 40.25);
        square->setScale(0.15);
        square->setAlpha(0.5);
        hidden = stage->addChild(std::make_shared<ArtGraphic>(fixtureArt("blue_square.svg")));
        hidden->setVisible(false);
    }
};

TEST(SnapshotImager, APictureOfArtPaintedLaterIsTheOneDrawnAtTheMomentItWasTaken) {
    ArtStage s;
    Renderer direct(s.cache);
    const auto expected = direct.snapshot(*s.stage, 230, 140);
    SnapshotImager imager(s.cache);
    const auto picture = imager.drawStage(*s.stage, 230, 140);
    ASSERT_EQ(picture->width(), 230);
    ASSERT_EQ(picture->height(), 140);

    // The stage goes on, and the rasters it was taken from leave the cache, before the
    // picture's pixels are first read.
    s.turned->setRotation(-45);
    s.faded->setAlpha(1);
    s.hidden->setVisible(true);
    s.background->setScale(0.9);
    s.cache->clear();
    // The gallery reads it band by band, straight from the drawing: each band is the
    // picture's own rows (140 rows: the last band is cut short).
    constexpr int kBand = 9;
    std::vector<std::uint32_t> rows(std::size_t(kBand) * 230);
    for (int top = 0; top < 140; top += kBand) {
        picture->copyRows(top, kBand, rows.data());
        for (int y = top; y < std::min(140, top + kBand); ++y)
            for (int x = 0; x < 230; ++x)
                ASSERT_EQ(rows[std::size_t(y - top) * 230 + x], expected->pixel(x, y))
                    << "pixel (" << x << ", " << y << ")";
    }
    EXPECT_EQ(firstDifference(*picture, *expected), "");
}

TEST(SnapshotImager, AStageWithVectorLayersIsDrawnAtOnceAsBefore) {
    ArtStage s;
    auto line = s.stage->addChild(std::make_shared<runtime::Shape>());
    line->graphics().lineStyle(3, 0x2040FF);
    line->graphics().moveTo(5, 5);
    line->graphics().lineTo(90, 70);
    Renderer direct(s.cache);
    const auto expected = direct.snapshot(*s.stage, 230, 140);
    SnapshotImager imager(s.cache);
    const auto picture = imager.drawStage(*s.stage, 230, 140);
    line->graphics().clear();
    s.turned->setRotation(-45);
    EXPECT_EQ(firstDifference(*picture, *expected), "");
    EXPECT_TRUE(imager.drawStage(*s.stage, 0, 140)->empty());
}

}  // namespace
}  // namespace fp::render
