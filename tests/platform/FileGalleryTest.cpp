#include "platform/FileGallery.hpp"

#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>
#include <vector>

#include "runtime/Ticker.hpp"

namespace fs = std::filesystem;
using fp::platform::FileGallery;

namespace {

class FileGalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "fp-gallery-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::shared_ptr<fp::runtime::BitmapData> image(int w, int h, std::uint32_t argb) {
        return std::make_shared<fp::runtime::BitmapData>(w, h, argb);
    }
    std::set<std::string> pngs() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_ / "pics"))
            names.insert(e.path().filename().string());
        return names;
    }

    fs::path dir_;
};

}  // namespace

TEST_F(FileGalleryTest, EverySaveIsANewReadablePng) {
    std::vector<std::string> paths;
    {
        FileGallery gallery(dir_ / "pics");
        EXPECT_TRUE(gallery.present());
        EXPECT_TRUE(gallery.canAddImages());  // makes the folder
        for (int i = 0; i < 3; ++i) paths.push_back(gallery.save(image(4 + i, 3, 0xff3a86ffu)));
        // destruction flushes
    }
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), 3u);
    EXPECT_EQ(pngs().size(), 3u) << "no temporary files are left behind";
    for (int i = 0; i < 3; ++i) {
        cairo_surface_t* s = cairo_image_surface_create_from_png(paths[i].c_str());
        ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << paths[i];
        EXPECT_EQ(cairo_image_surface_get_width(s), 4 + i);
        EXPECT_EQ(cairo_image_surface_get_height(s), 3);
        auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
        EXPECT_EQ(px[0], 0xff3a86ffu);
        cairo_surface_destroy(s);
    }
}

TEST_F(FileGalleryTest, NeverOverwritesAnExistingPicture) {
    FileGallery gallery(dir_ / "pics");
    auto first = gallery.save(image(2, 2, 0xffffffffu));
    gallery.flush();
    auto firstSize = fs::file_size(first);
    // Someone else's file takes the next name the gallery would pick.
    fs::path next = fs::path(first).replace_extension("").string() + "-2.png";
    { std::ofstream(next) << "not ours"; }
    auto second = gallery.save(image(2, 2, 0xff000000u));
    gallery.flush();
    EXPECT_NE(second, first);
    EXPECT_NE(second, next.string());
    EXPECT_EQ(fs::file_size(first), firstSize);
    EXPECT_EQ(fs::file_size(next), 8u);
    EXPECT_TRUE(fs::exists(second));
}

TEST_F(FileGalleryTest, APictureIsNeverVisibleBeforeItIsWhole) {
    FileGallery gallery(dir_ / "pics");
    std::vector<std::string> paths;
    for (int i = 0; i < 4; ++i) {
        paths.push_back(gallery.save(image(1500, 1000, 0xff102030u + i)));
        // While the worker encodes, the name is either free or holds the whole picture.
        for (const auto& e : fs::directory_iterator(dir_ / "pics")) {
            if (e.path().filename().string().rfind(".panda-paint-tmp-", 0) == 0) continue;
            EXPECT_GT(fs::file_size(e.path()), 0u) << e.path();
        }
    }
    gallery.flush();
    EXPECT_EQ(pngs().size(), 4u);
    for (const auto& path : paths) EXPECT_GT(fs::file_size(path), 0u) << path;
}

TEST_F(FileGalleryTest, RefusesWhatItCannotStore) {
    fs::path blocked = dir_ / "file";
    { std::ofstream(blocked) << "x"; }
    FileGallery gallery(blocked / "pics");  // a folder under a file can never be made
    EXPECT_FALSE(gallery.canAddImages());
    EXPECT_EQ(gallery.save(image(2, 2, 0)), "");

    FileGallery good(dir_ / "pics");
    auto broken = image(2, 2, 0);
    broken->pixels().resize(3);  // fewer pixels than the size says
    EXPECT_EQ(good.save(broken), "");
    EXPECT_EQ(good.save(image(0, 5, 0)), "");
}

TEST_F(FileGalleryTest, DryRunNamesWithoutWriting) {
    FileGallery gallery(dir_ / "pics", FileGallery::Mode{.write = false});
    auto a = gallery.save(image(2, 2, 0));
    auto b = gallery.save(image(2, 2, 0));
    gallery.flush();
    EXPECT_FALSE(a.empty());
    EXPECT_NE(a, b);
    EXPECT_FALSE(fs::exists(dir_ / "pics"));
}

// Where saved pictures go without --pictures-dir: the environment's XDG_PICTURES_DIR wins
// over the user-dirs file, which wins over ~/Pictures; relative folders are not taken.
// Each save's `stored` hears at a later tick whether the picture reached the disk. The fault
// is a real one: a file-size limit on this process, under which the kernel refuses to write
// past 4 KiB (as a full disk refuses any write), so a small picture fits and a large one not.
TEST_F(FileGalleryTest, EachSaveHearsAtALaterTickWhetherThePictureReachedTheDisk) {
    auto noise = image(200, 200, 0);
    std::uint32_t seed = 1;
    for (auto& px : noise->pixels()) px = 0xff000000u | ((seed = seed * 1664525u + 1013904223u) >> 8);
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    std::vector<std::pair<int, bool>> heard;
    {
        FileGallery gallery(dir_ / "pics");
        for (int i = 0; i < 2; ++i) {
            EXPECT_FALSE(gallery
                             .save(i == 0 ? image(4, 3, 0xff3a86ffu) : noise,
                                   [&heard, i](bool stored) { heard.emplace_back(i, stored); })
                             .empty());
        }
        EXPECT_TRUE(heard.empty()) << "never inside save";
        gallery.flush();
        EXPECT_TRUE(heard.empty()) << "only at a tick";
        fp::runtime::Ticker::instance().step();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{0, true}, {1, false}}));
    EXPECT_EQ(pngs().size(), 1u) << "the failed picture left nothing behind";
}
