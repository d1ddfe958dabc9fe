// The return, save and rate controls with the game's artwork, placed on a level screen.
#include <gtest/gtest.h>

#include <vector>

#include "UI/BtnSave.hpp"
#include "app/Config.hpp"
#include "app/support/ShellFixture.hpp"
#include "gamekit/property/effect/ExcludeSnapshotProperty.hpp"
#include "gamekit/property/utils/ButtonProperty.hpp"
#include "platform/api/AppSettings.hpp"
#include "platform/api/Browser.hpp"
#include "platform/api/Gallery.hpp"
#include "render/api/StageImager.hpp"
#include "runtime/BitmapData.hpp"

namespace fp::test {
namespace {

class ListGallery final : public platform::Gallery {
public:
    bool present() const override { return true; }
    bool canAddImages() const override { return true; }
    void addImage(std::shared_ptr<const runtime::BitmapData> image, Stored stored) override {
        added.push_back(*image);
        outcomes.push_back(std::move(stored));
    }
    std::vector<runtime::BitmapData> added;
    std::vector<Stored> outcomes;  // what the test answers for each
};

class ListBrowser final : public platform::Browser {
public:
    bool open(const std::string& url, const std::string& target) override {
        opened.push_back(url + " " + target);
        return true;
    }
    std::vector<std::string> opened;
};

// Notes which controls were visible while the stage was drawn.
class ControlWatcher final : public render::StageImager {
public:
    std::shared_ptr<runtime::BitmapData> drawStage(runtime::Stage&, int w, int h) override {
        for (const auto& c : controls) seenVisible.push_back(c->visible());
        return std::make_shared<runtime::BitmapData>(w, h, 0u);
    }
    std::vector<std::shared_ptr<runtime::DisplayObject>> controls;
    std::vector<bool> seenVisible;
};

class FinishingControlsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        platform::AppSettings::install(std::make_shared<const platform::AppSettings>(
            std::map<std::string, std::string, std::less<>>{
                {"googlePlayStoreHost", "play.google.com"}, {"iosStoreHost", "apps.apple.com"}},
            std::map<std::string, double, std::less<>>{},
            std::map<std::string, bool, std::less<>>{{"parentalGate", false}}));
        GameInfo::appPackageID = "air.com.example.facepaint";
        platform::Browser::install(browser);
        show(Config::PLAYER_MASK_1);
    }
    void TearDown() override {
        platform::Browser::install(nullptr);
        platform::Gallery::install(nullptr);
        platform::AppSettings::install(nullptr);
        render::StageImager::install(nullptr);
        ShellFixture::TearDown();
    }

    // A control of the artwork, wired, on the level screen at (x, y).
    std::shared_ptr<runtime::DisplayObject> place(const char* symbol, double x, double y) {
        auto control = render::ArtworkLoader::instantiate(symbol);
        control->setPosition(x, y);
        screen()->addChild(control);
        return control;
    }
    runtime::Point centre(const std::shared_ptr<runtime::DisplayObject>& o) {
        auto b = o->getBounds(stage.get());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (const auto& c : host.calls)
            if (c.command == "QUORREL_SHOW_INFO") texts.push_back(c.payload["info"].asText());
        return texts;
    }

    std::shared_ptr<ListBrowser> browser = std::make_shared<ListBrowser>();
};

TEST_F(FinishingControlsTest, ReturnAsksForOneSceneChangeAdAndShowsTheTitleAtOnce) {
    auto home = member("mcCheese/btn_home");
    ASSERT_TRUE(home) << "the painting stage places the return control";
    EXPECT_EQ(home->className(), "BtnReturn");
    click(centre(home));
    EXPECT_EQ(screenName(), "SplashScreen") << "no wait for the host";
    connectHost();
    EXPECT_EQ(commandCount("QUORREL_SHOW_SCENE_CHANGE_AD"), 1u);
}

TEST_F(FinishingControlsTest, SaveSnapshotsWithoutTheControlsAndToastsTheResult) {
    connectHost();
    auto gallery = std::make_shared<ListGallery>();
    auto watcher = std::make_shared<ControlWatcher>();
    render::StageImager::install(watcher);
    auto save = place("BtnSave", 884, 330);
    watcher->controls = {save, place("BtnRateMe", 884, 530), member("mcCheese/btn_home")};

    platform::Gallery::install(gallery);
    click(centre(save));
    wait(BtnSave::kSaveMs + 100);  // a second save, not the second tap of a double tap
    click(centre(save));
    EXPECT_EQ(gallery->added.size(), 2u);
    EXPECT_EQ(watcher->seenVisible, std::vector<bool>(6, false));
    for (const auto& c : watcher->controls) EXPECT_TRUE(c->visible());
    EXPECT_EQ(sounds->plays, (std::vector<std::string>{"SnapshotSound_C", "SnapshotSound_C"}));

    // The toast says what became of the file: nothing until the gallery knows, then whether
    // the picture reached the disk.
    EXPECT_TRUE(toasts().empty());
    ASSERT_EQ(gallery->outcomes.size(), 2u);
    gallery->outcomes[1](false);  // a full disk, say
    gallery->outcomes[0](true);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Save Image Failed", "Save Image Successfully"}));

    platform::Gallery::install(nullptr);
    wait(BtnSave::kSaveMs + 100);
    click(centre(save));
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Save Image Failed", "Save Image Successfully",
                                                  "Save Image Failed"}));
}

TEST_F(FinishingControlsTest, RateOpensTheStorePageInANewWindow) {
    connectHost();
    auto rate = place("BtnRateMe", 884, 530);
    click(centre(rate));
    EXPECT_EQ(browser->opened,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id="
                                       "air.com.example.facepaint _blank"});
}

TEST_F(FinishingControlsTest, RateOnIOSWithoutAPlatformIdDoesNothingAtAll) {
    GameInfo::isiOS = true;
    auto rate = place("BtnRateMe", 884, 530);
    click(centre(rate));
    connectHost();
    EXPECT_TRUE(browser->opened.empty());
    EXPECT_EQ(commandCount("QUORREL_SHOW_APP_DETAIL"), 0u);
}

TEST_F(FinishingControlsTest, StretchCorrectionAtOnceForReturnAndAfter100MsForSaveAndRate) {
    GameInfo::stageScaleX = 2;
    GameInfo::stageScaleY = 1;
    auto home = place("BtnReturn", 82, 82);
    auto save = place("BtnSave", 884, 330);
    auto rate = place("BtnRateMe", 884, 530);
    EXPECT_DOUBLE_EQ(home->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(save->scaleX(), 1);
    rate->removeFromParent();  // still corrected: the delay holds it
    wait(100);
    EXPECT_DOUBLE_EQ(save->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(rate->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(save->scaleY(), 1);
}

TEST_F(FinishingControlsTest, EachControlCarriesPressFeedbackAndSnapshotExclusion) {
    for (const char* symbol : {"BtnReturn", "BtnSave", "BtnRateMe"}) {
        auto ui = std::dynamic_pointer_cast<runtime::InteractiveObject>(place(symbol, 500, 400));
        bool button = false, excluded = false;
        for (const auto& b : PropertyManager::getProperties(ui)) {
            button |= std::dynamic_pointer_cast<ButtonProperty>(b) != nullptr;
            excluded |= std::dynamic_pointer_cast<ExcludeSnapshotProperty>(b) != nullptr;
        }
        EXPECT_TRUE(button) << symbol;
        EXPECT_TRUE(excluded) << symbol;
    }
}

}  // namespace
}  // namespace fp::test
