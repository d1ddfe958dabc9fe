#include "platform/automation/RecordingServices.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace fp::platform;
using namespace fp::platform::automation;

namespace {

class RecordingServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "fp-rec-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir_ = pattern;
        fs::create_directories(dir_ / "sounds");
        std::ofstream(dir_ / "sounds" / "ClickSound1_C.wav") << "RIFF";
    }
    void TearDown() override { fs::remove_all(dir_); }

    double now_ = 0;
    std::shared_ptr<EventLog> log_ = std::make_shared<EventLog>([this] { return now_; });
    fs::path dir_;
};

}  // namespace

TEST_F(RecordingServicesTest, EffectsBecomeEventsInOrderWithTheirTime) {
    RecordingSoundPlayer sounds(log_, dir_ / "sounds");
    RecordingBrowser browser(log_);
    RecordingScreenTracker screens(log_);
    RecordingGameLog gameLog(log_);

    auto click = sounds.create("ClickSound1_C");
    now_ = 33.5;
    click->play();
    click->play();  // a second, overlapping play is a second event
    EXPECT_TRUE(browser.open("https://example.com/a", "_blank"));
    EXPECT_FALSE(browser.open("file:///etc/passwd", "_self"));  // recorded, not opened
    screens.screenShown("SplashScreen");
    gameLog.write("level1 showAd");

    auto events = log_->take();
    ASSERT_EQ(events.size(), 6u) << events.dump();
    EXPECT_EQ(events[0],
              nlohmann::json::parse(R"({"kind":"sound","asset":"ClickSound1_C","ms":33.5})"));
    EXPECT_EQ(events[1]["kind"], "sound");
    EXPECT_EQ(events[2],
              nlohmann::json::parse(
                  R"({"kind":"url","url":"https://example.com/a","target":"_blank","ms":33.5})"));
    EXPECT_EQ(events[3]["url"], "file:///etc/passwd");
    EXPECT_EQ(events[4]["name"], "SplashScreen");
    EXPECT_EQ(screens.currentScreen(), "SplashScreen");
    EXPECT_EQ(events[5]["text"], "level1 showAd");
    EXPECT_TRUE(log_->take().empty()) << "taking empties the log";
}

TEST_F(RecordingServicesTest, UnknownSoundAssetsFailLikeTheRealPlayer) {
    RecordingSoundPlayer sounds(log_, dir_ / "sounds");
    EXPECT_THROW(sounds.create("EffectSound9_C"), std::runtime_error);
    EXPECT_THROW(sounds.create("../sounds/ClickSound1_C"), std::runtime_error);
    EXPECT_TRUE(log_->take().empty());
}

TEST_F(RecordingServicesTest, GallerySaveRecordsThePathAndSize) {
    auto files = std::make_shared<FileGallery>(dir_ / "pics");
    RecordingGallery gallery(log_, files);
    gallery.addImage(std::make_shared<fp::runtime::BitmapData>(3, 2, 0xff000000u), {});
    files->flush();
    auto events = log_->take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["kind"], "gallery");
    EXPECT_EQ(events[0]["width"], 3);
    EXPECT_EQ(events[0]["height"], 2);
    EXPECT_TRUE(fs::exists(events[0]["path"].get<std::string>()));
}
