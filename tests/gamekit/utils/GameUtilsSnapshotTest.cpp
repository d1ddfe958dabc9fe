// The stage snapshot (its size, the events around it, excluded controls) and handing images
// to the gallery.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamekit/GlobalEventDispacher.hpp"
#include "gamekit/property/effect/ExcludeSnapshotProperty.hpp"
#include "gamekit/support/KitFixture.hpp"
#include "gamekit/utils/GameUtils.hpp"
#include "platform/api/Gallery.hpp"
#include "render/api/StageImager.hpp"
#include "runtime/BitmapData.hpp"

namespace fp::test {
namespace {

// Notes what it was asked to draw and how a watched object looked at that moment.
class WatchingImager final : public render::StageImager {
public:
    std::shared_ptr<runtime::BitmapData> drawStage(runtime::Stage& stage, int width,
                                                   int height) override {
        calls.push_back({&stage, width, height, watched ? watched->visible() : false});
        log->push_back("draw");
        return std::make_shared<runtime::BitmapData>(width, height, 0xff00ff00u);
    }
    struct Call {
        runtime::Stage* stage;
        int width, height;
        bool watchedVisible;
    };
    std::vector<Call> calls;
    std::shared_ptr<runtime::DisplayObject> watched;
    std::vector<std::string>* log = nullptr;
};

class ListGallery final : public platform::Gallery {
public:
    bool present() const override { return isPresent; }
    bool canAddImages() const override { return accepts; }
    void addImage(std::shared_ptr<const runtime::BitmapData> image, Stored) override {
        added.push_back(*image);
    }
    bool isPresent = true, accepts = true;
    std::vector<runtime::BitmapData> added;
};

class SnapshotTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        imager->log = &log;
        render::StageImager::install(imager);
        auto& channel = GlobalEventDispacher::instance();
        startId = channel.addEventListener(GlobalEventDispacher::START_STAGE_SNAPSHOT,
                                           [this](runtime::Event&) { log.push_back("start"); });
        endId = channel.addEventListener(GlobalEventDispacher::END_STAGE_SNAPSHOT,
                                         [this](runtime::Event&) { log.push_back("end"); });
    }
    void TearDown() override {
        GlobalEventDispacher::instance().removeEventListener(startId);
        GlobalEventDispacher::instance().removeEventListener(endId);
        render::StageImager::install(nullptr);
        platform::Gallery::install(nullptr);
        KitFixture::TearDown();
    }

    std::shared_ptr<WatchingImager> imager = std::make_shared<WatchingImager>();
    std::vector<std::string> log;
    runtime::ListenerId startId = 0, endId = 0;
};

TEST_F(SnapshotTest, DrawsTheStageAtScreenSizeBetweenTheTwoEvents) {
    struct Case {
        double screenWidth, screenHeight;
    };
    // The design stays 1024 x 768; the image takes the screen's size, aspect or not.
    for (const auto& c : {Case{1024, 768}, Case{2400, 1080}, Case{1536, 2048}}) {
        log.clear();
        imager->calls.clear();
        GameInfo::screenWidth = c.screenWidth;
        GameInfo::screenHeight = c.screenHeight;
        auto image = GameUtils::getStageSnapshot();
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width(), static_cast<int>(c.screenWidth));
        EXPECT_EQ(image->height(), static_cast<int>(c.screenHeight));
        ASSERT_EQ(imager->calls.size(), 1u);
        EXPECT_EQ(imager->calls[0].stage, stage.get());
        EXPECT_EQ(log, (std::vector<std::string>{"start", "draw", "end"}));
    }
}

TEST_F(SnapshotTest, ExcludedControlIsHiddenWhileDrawnAndKeepsItsVisibilityAfter) {
    for (bool visibleBefore : {true, false}) {
        auto control = box(10, 10);
        control->setVisible(visibleBefore);
        attach(control, std::make_shared<ExcludeSnapshotProperty>());
        auto plain = box(200, 10);
        imager->watched = control;
        imager->calls.clear();
        GameUtils::getStageSnapshot();
        ASSERT_EQ(imager->calls.size(), 1u);
        EXPECT_FALSE(imager->calls[0].watchedVisible);
        EXPECT_EQ(control->visible(), visibleBefore);
        EXPECT_TRUE(plain->visible());
    }
}

TEST_F(SnapshotTest, UnmeasuredDeviceGivesAnEmptyImageAndStillSendsBothEvents) {
    GameInfo::resetForTests();
    auto image = GameUtils::getStageSnapshot();
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->empty());
    EXPECT_TRUE(imager->calls.empty());
    EXPECT_EQ(log, (std::vector<std::string>{"start", "end"}));
}

TEST_F(SnapshotTest, SaveHandsTheImageToAGalleryThatAcceptsImages) {
    struct Case {
        const char* what;
        bool install, present, accepts;
        bool saved;
    };
    const Case cases[] = {
        {"no gallery at all", false, false, false, false},
        {"gallery absent", true, false, true, false},
        {"gallery refusing images", true, true, false, false},
        {"gallery accepting images", true, true, true, true},
    };
    auto image = std::make_shared<runtime::BitmapData>(3, 2, 0x80402010u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto gallery = std::make_shared<ListGallery>();
        gallery->isPresent = c.present;
        gallery->accepts = c.accepts;
        platform::Gallery::install(c.install ? gallery : nullptr);
        EXPECT_EQ(GameUtils::saveImage(image), c.saved);
        ASSERT_EQ(gallery->added.size(), c.saved ? 1u : 0u);
        if (!c.saved) continue;
        EXPECT_EQ(gallery->added[0].width(), 3);
        EXPECT_EQ(gallery->added[0].height(), 2);
        EXPECT_EQ(gallery->added[0].pixels(), image->pixels());
    }
    platform::Gallery::install(std::make_shared<ListGallery>());
    EXPECT_FALSE(GameUtils::saveImage(nullptr));
}

}  // namespace
}  // namespace fp::test
