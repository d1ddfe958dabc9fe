#include "render/ArtworkLoader.hpp"

#include <gtest/gtest.h>

#include "render/ArtGraphic.hpp"
#include "render/ContentHitTest.hpp"
#include "render/Png.hpp"
#include "render/ProgressGraphic.hpp"
#include "render/Renderer.hpp"
#include "render/RevealGraphic.hpp"
#include "render/api/EmbeddedBytes.hpp"
#include "runtime/Bitmap.hpp"
#include "runtime/MouseEvent.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/SimpleButton.hpp"
#include "runtime/support/RuntimeFixture.hpp"

namespace fp::render {
namespace {

using runtime::MovieClip;
using runtime::SimpleButton;
using runtime::Ticker;

class StagedClip : public MovieClip {
public:
    std::string_view className() const override { return "StagedClip"; }
};

class ArtworkLoaderTest : public runtime::testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        library = ArtworkLoader::load(std::string(FP_FIXTURES_DIR) + "/assets-basic");
    }
    void TearDown() override {
        EmbeddedBytes::install(nullptr);
        RuntimeFixture::TearDown();
    }

    // The fixture screen on a stage, so names and parents are as in the game.
    std::shared_ptr<MovieClip> screen() {
        auto s = std::dynamic_pointer_cast<MovieClip>(ArtworkLoader::instantiate("FixtureScreen"));
        stage->addChild(s);
        return s;
    }

    std::shared_ptr<const ArtworkLibrary> library;
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>();
};

TEST_F(ArtworkLoaderTest, PlacesGraphicsAndNamedInstancesWithTheirTransforms) {
    auto s = screen();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->numChildren(), 6);
    EXPECT_NE(std::dynamic_pointer_cast<ArtGraphic>(s->getChildAt(0)), nullptr);
    auto button = s->getChildByNameAs<SimpleButton>("round_btn");
    ASSERT_NE(button, nullptr);
    EXPECT_DOUBLE_EQ(button->x(), 512);
    EXPECT_DOUBLE_EQ(button->width(), 120);
    EXPECT_FALSE(s->getChildByName("mcsp1")->visible());
    auto bounds = button->getBounds(stage.get());
    EXPECT_DOUBLE_EQ(bounds.x, 452) << "the button's art is centred on its registration point";
}

TEST_F(ArtworkLoaderTest, SpansSwapChildrenAsTheClipMoves) {
    auto blink = screen()->getChildByNameAs<MovieClip>("blink_mc");
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->totalFrames(), 2);
    EXPECT_NE(blink->getChildByName("red"), nullptr);
    blink->gotoAndStop(2);
    EXPECT_EQ(blink->getChildByName("red"), nullptr);
    EXPECT_NE(blink->getChildByName("blue"), nullptr);
}

TEST_F(ArtworkLoaderTest, ClassesBindByNameAndGetTheirParamsAndTheSameSpanKeepsItsObject) {
    runtime::SymbolRegistry::instance().registerClass<StagedClip>("StagedClip");
    auto staged = std::dynamic_pointer_cast<StagedClip>(ArtworkLoader::instantiate("Staged"));
    ASSERT_NE(staged, nullptr);
    EXPECT_EQ(staged->timeline()->params.at("points").asNumber(), 12);
    EXPECT_EQ(staged->timeline()->params.at("label").asText(), "x");
    auto first = staged->getChildByName("first_mc");
    staged->gotoAndStop(2);
    auto second = staged->getChildByName("first_mc");
    EXPECT_NE(first, second) << "a new span builds a new object";
    staged->gotoAndStop(3);
    EXPECT_EQ(staged->getChildByName("first_mc"), second) << "inside one span it stays";
    EXPECT_DOUBLE_EQ(second->x(), 10);
}

TEST_F(ArtworkLoaderTest, RevealClipsMoveOneFrameAPlayAndRunTheirScriptedKind) {
    auto s = screen();
    auto hit = s->getChildByNameAs<MovieClip>("hit1");
    auto bar = s->getChildByNameAs<MovieClip>("bar");
    ASSERT_NE(hit, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(hit->className(), "MovieClip") << "no RevealClip class registered here";
    EXPECT_EQ(hit->currentFrame(), 1);
    EXPECT_FALSE(hit->isPlaying()) << "frame 1 stops";
    Ticker::instance().step();
    EXPECT_EQ(hit->currentFrame(), 1);

    hit->play();
    Ticker::instance().step();
    EXPECT_EQ(hit->currentFrame(), 2) << "one play, one frame";
    Ticker::instance().step();
    EXPECT_EQ(hit->currentFrame(), 2);

    hit->gotoAndStop(4);
    hit->play();
    Ticker::instance().steps(2);
    EXPECT_EQ(hit->currentFrame(), 6) << "frame 5 carries no stop";

    EXPECT_TRUE(bar->isPlaying());
    hit->gotoAndStop(9);
    EXPECT_FALSE(bar->isPlaying()) << "frame 9 stops the parent's bar";
    EXPECT_FALSE(s->getChildByName("mcsp1")->visible());
    hit->gotoAndStop(10);
    EXPECT_TRUE(s->getChildByName("mcsp1")->visible()) << "frame 10 shows mcsp1";
    EXPECT_FALSE(hit->visible()) << "and hides the clip itself";
}

TEST_F(ArtworkLoaderTest, AGameRevealClassIsBuiltAndStillGetsTheScripts) {
    class RevealClip : public MovieClip {
    public:
        std::string_view className() const override { return "RevealClip"; }
    };
    runtime::SymbolRegistry::instance().registerClass<RevealClip>("RevealClip");
    auto hit = screen()->getChildByNameAs<MovieClip>("hit1");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->className(), "RevealClip");
    EXPECT_FALSE(hit->isPlaying());
    auto direct = std::dynamic_pointer_cast<MovieClip>(ArtworkLoader::instantiate("Reveal"));
    ASSERT_NE(direct, nullptr);
    EXPECT_FALSE(direct->isPlaying()) << "built outside a timeline, frame 1 still stops it";
}

TEST_F(ArtworkLoaderTest, ProceduralDrawingsFollowTheirClipsFrame) {
    auto s = screen();
    auto hit = s->getChildByNameAs<MovieClip>("hit1");
    auto bar = s->getChildByNameAs<MovieClip>("bar");
    auto reveal = std::dynamic_pointer_cast<RevealGraphic>(hit->getChildAt(0));
    auto fill = std::dynamic_pointer_cast<ProgressGraphic>(bar->getChildAt(0));
    ASSERT_NE(reveal, nullptr);
    ASSERT_NE(fill, nullptr);
    EXPECT_DOUBLE_EQ(reveal->progress(), 0.1);
    hit->gotoAndStop(5);
    EXPECT_DOUBLE_EQ(reveal->progress(), 0.5);
    bar->gotoAndStop(10);
    EXPECT_DOUBLE_EQ(fill->progress(), 1.0);

    // Drawn: the bar's fill reaches its right end only on the last frame.
    Renderer renderer;
    Image frame(1024, 768);
    bar->gotoAndStop(5);
    renderer.renderFrame(*stage, frame.surface());
    EXPECT_EQ(frame.pixel(450, 710) & 0xFFFFFF, 0x5BD67Bu) << "filled half";
    EXPECT_EQ(frame.pixel(550, 710) & 0xFFFFFF, 0xB8C0CCu) << "back shows beyond it";
    bar->gotoAndStop(10);
    renderer.renderFrame(*stage, frame.surface());
    EXPECT_EQ(frame.pixel(550, 710) & 0xFFFFFF, 0x5BD67Bu);
}

TEST_F(ArtworkLoaderTest, ButtonsShowTheirLooksAndTakeThePointerOnlyWhereDrawn) {
    auto s = screen();
    ContentHitTest::install(*stage, std::make_shared<ArtCache>());
    auto button = s->getChildByNameAs<SimpleButton>("round_btn");
    Renderer renderer;
    Image frame(1024, 768);
    renderer.renderFrame(*stage, frame.surface());
    EXPECT_EQ(frame.pixel(512, 384) & 0xFFFFFF, 0xFFD23Fu) << "up look";
    EXPECT_EQ(frame.pixel(5, 5) & 0xFFFFFF, 0x8ED1FCu) << "background";

    EXPECT_EQ(stage->hitTarget({512, 384}).get(), button.get());
    EXPECT_EQ(stage->hitTarget({456, 328}).get(), s.get()) << "the corner hits the background";

    int clicks = 0;
    button->addEventListener(runtime::MouseEvent::CLICK, [&](runtime::Event&) { ++clicks; });
    stage->pointerAtStage(runtime::PointerAction::Down, 512, 384);
    renderer.renderFrame(*stage, frame.surface());
    EXPECT_EQ(frame.pixel(512, 384) & 0xFFFFFF, 0xFF8C42u) << "down look while pressed";
    stage->pointerAtStage(runtime::PointerAction::Up, 512, 384);
    EXPECT_EQ(clicks, 1);
    stage->pointerAtStage(runtime::PointerAction::Down, 456, 328);
    stage->pointerAtStage(runtime::PointerAction::Up, 456, 328);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ArtworkLoaderTest, ImagesAreBitmapsAndBytesAreServedAsTheyAre) {
    auto picture =
        std::dynamic_pointer_cast<runtime::Bitmap>(ArtworkLoader::instantiate("Picture_C"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->bitmapData()->width(), 60);
    EXPECT_EQ(picture->bitmapData()->pixel(30, 30) >> 24, 0xFFu);
    EXPECT_EQ(picture->bitmapData()->pixel(1, 1), 0u);
    auto png =
        std::dynamic_pointer_cast<runtime::Bitmap>(ArtworkLoader::instantiate("PngPicture_C"));
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->bitmapData()->width(), 16);

    runtime::Value bytes = EmbeddedBytes::current().bytes("Icon_C");
    ASSERT_TRUE(bytes.isBytes());
    EXPECT_EQ(decodePng(bytes.asBytes()).width(), 16);
    EXPECT_TRUE(EmbeddedBytes::current().bytes("Picture_C").isNone());
    EXPECT_EQ(ArtworkLoader::instantiate("Nothing"), nullptr);
}

}  // namespace
}  // namespace fp::render

namespace fp::render {
namespace {

class ShippedArtworkTest : public runtime::testing::RuntimeFixture {};

TEST_F(ShippedArtworkTest, EveryShippedSymbolBuildsAndDraws) {
    auto library = ArtworkLoader::load(FP_ASSETS_DIR);
    auto stage = std::make_shared<runtime::Stage>();
    Renderer renderer;
    Image frame(1024, 768);
    for (const SymbolSpec& s : library->symbols()) {
        if (s.kind == SymbolKind::Bytes) continue;
        auto obj = ArtworkLoader::instantiate(s.name);
        ASSERT_NE(obj, nullptr) << s.name;
        stage->addChild(obj);
        renderer.renderFrame(*stage, frame.surface());
        stage->removeChild(obj);
    }
    EmbeddedBytes::install(nullptr);
}

}  // namespace
}  // namespace fp::render
