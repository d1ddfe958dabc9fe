#include "host/ShortcutWriter.hpp"

#include <fcntl.h>
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <thread>

#include "PlainWriter.hpp"
#include "TempDir.hpp"

using fp::host::ShortcutWriter;

namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

ShortcutWriter writerIn(const std::filesystem::path& dir) {
    return ShortcutWriter(dir, fp::test::plainWriter(), fp::test::markerIcon());
}

const fp::runtime::Value::Bytes kPng{0x89, 'P', 'N', 'G'};

// The environment variable `name` set to `value` for the scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

}  // namespace

TEST(ShortcutWriter, FileNamesNeverLeaveTheFolder) {
    struct Case {
        const char* name;
        const char* stem;
    } cases[] = {
        {"Fun Game", "panda-paint-shortcut-fun-game"},
        {"../../.bashrc", "panda-paint-shortcut-bashrc"},
        {"/etc/passwd", "panda-paint-shortcut-etc-passwd"},
        {"", "panda-paint-shortcut-link"},
        {"***", "panda-paint-shortcut-link"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortcutWriter::fileStem(c.name), c.stem) << c.name;
    EXPECT_LE(ShortcutWriter::fileStem(std::string(500, 'a')).size(),
              std::string("panda-paint-shortcut-").size() + 48u);
}

TEST(ShortcutWriter, WritesNothingWithoutAFolderAndUsesXdgDataHome) {
    EXPECT_TRUE(writerIn({}).write("a", "http://a", {}).path.empty());

    fp::test::TempDir dir;
    {
        ScopedEnv dataHome("XDG_DATA_HOME", dir.path().string());
        EXPECT_EQ(ShortcutWriter::defaultApplicationsDir(), dir.path() / "applications");
    }
    auto path = writerIn(dir / "apps").write("No icon", "http://a", {}).path;
    EXPECT_EQ(path, dir / "apps" / "panda-paint-shortcut-no-icon.desktop");
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(ShortcutWriter, OnlyWebLinksAndUtf8NamesAreWritten) {
    fp::test::TempDir dir;
    const auto writer = writerIn(dir / "apps");
    struct Case {
        const char* name;
        const char* url;
        bool written;
    } cases[] = {
        {"Web", "https://games.example/", true},
        {"Plain", "http://games.example/a?b=c", true},
        {"Upper", "HTTPS://games.example/", true},
        {"File", "file:///etc/passwd", false},
        {"Script", "javascript:alert(1)", false},
        {"Data", "data:text/html,<b>x</b>", false},
        {"Spaced", " https://games.example/", false},
        {"Bare", "https://", false},
        {"Empty", "", false},
        {"Broken line", "https://games.example/\n--help", false},
        {"Bad link", "https://games.example/\xff", false},
        {"Bad \xff name", "https://games.example/", false},
        {"Overlong \xc0\xaf", "https://games.example/", false},
        {"Cut \xe2\x82", "https://games.example/", false},
        {"\x1b\x7f", "https://games.example/", false},
        {"Ünïcödé", "https://games.example/", true},
    };
    for (const auto& c : cases) {
        auto result = writer.write(c.name, c.url, kPng);
        EXPECT_EQ(!result.path.empty(), c.written) << c.name;
        EXPECT_EQ(result.refusal.empty(), c.written) << c.name;
    }
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "apps")) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 2 * 4) << "an entry and an icon for each written one, nothing else";
}

// Whatever the link and name hold, menus load the entry as one application named as given
// that opens exactly that link: GIO launches it, and a stand-in xdg-open records what it got.
TEST(ShortcutWriter, GioLoadsTheEntryAndLaunchesXdgOpenWithTheLinkAsItsOneArgument) {
    fp::test::TempDir dir;
    const auto bin = dir / "bin";
    std::filesystem::create_directories(bin);
    const auto got = dir / "got";
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + got.string() +
                                           ".part' && mv '" + got.string() + ".part' '" +
                                           got.string() + "'\n";
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    ScopedEnv path("PATH", bin.string() + ":/usr/bin:/bin");
    // GIO announces launches on the session bus; this test needs none.
    ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "disabled:");

    struct Case {
        const char* name;
        const char* shown;
        const char* url;
    } cases[] = {
        {"Free Games", "Free Games", "https://games.example/"},
        {"Quotes", "Quotes", "https://a.example/\"$(touch pwned)\"`id`"},
        {"Slashes", "Slashes", "https://a.example/\\\\\"; rm -rf ~"},
        {"Codes", "Codes", "https://a.example/%u%f%%U?q=%c&x=%k"},
        {"Spaces", "Spaces", "https://a.example/a b  c'd"},
        {"Exec=rm -rf ~\n[Desktop Action x]", "Exec=rm -rf ~ [Desktop Action x]",
         "https://a.example/#Exec=sh"},
        {"  Lead; Semi=colon", "  Lead; Semi=colon", "http://a.example/;;"},
    };
    const auto writer = writerIn(dir / "apps");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto written = writer.write(c.name, c.url, kPng);
        ASSERT_FALSE(written.path.empty()) << written.refusal;

        std::string out;
        int status = -1;
        gchar* argv[] = {const_cast<gchar*>("desktop-file-validate"),
                         const_cast<gchar*>(written.path.c_str()), nullptr};
        gchar* stdOut = nullptr;
        gchar* stdErr = nullptr;
        ASSERT_TRUE(g_spawn_sync(nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                                 &stdOut, &stdErr, &status, nullptr));
        EXPECT_TRUE(g_spawn_check_wait_status(status, nullptr)) << stdOut << stdErr;
        EXPECT_STREQ(stdOut, "") << readFile(written.path);
        g_free(stdOut);
        g_free(stdErr);

        GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(written.path.c_str());
        ASSERT_NE(info, nullptr) << readFile(written.path);
        EXPECT_TRUE(g_app_info_should_show(G_APP_INFO(info)));
        EXPECT_STREQ(g_app_info_get_name(G_APP_INFO(info)), c.shown);
        GIcon* icon = g_app_info_get_icon(G_APP_INFO(info));
        ASSERT_TRUE(icon && G_IS_FILE_ICON(icon));
        gchar* iconPath = g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon)));
        EXPECT_EQ(readFile(iconPath), std::string(fp::test::kEncodedIcon.begin(),
                                                  fp::test::kEncodedIcon.end()));
        g_free(iconPath);

        std::filesystem::remove(got);
        GError* error = nullptr;
        EXPECT_TRUE(g_app_info_launch(G_APP_INFO(info), nullptr, nullptr, &error))
            << (error ? error->message : "");
        g_clear_error(&error);
        g_object_unref(info);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!std::filesystem::exists(got) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(readFile(got), std::string("1|") + c.url);
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
}

TEST(ShortcutWriter, TheIconIsOnlyWhatTheEncoderMadeOfAPicture) {
    fp::test::TempDir dir;
    const auto writer = writerIn(dir / "apps");
    // Not a picture (a key file, say): no icon at all, and none of its bytes are written.
    const std::string secret = "-----BEGIN PRIVATE KEY-----\nMC4CAQAwBQYDK2VwBCIEI\n";
    const auto entry =
        writer.write("Key", "https://a.example/", {secret.begin(), secret.end()}).path;
    ASSERT_FALSE(entry.empty());
    EXPECT_EQ(readFile(entry).find("Icon="), std::string::npos);
    for (const auto& file : std::filesystem::directory_iterator(dir / "apps"))
        EXPECT_EQ(readFile(file.path()).find("PRIVATE KEY"), std::string::npos) << file.path();
    EXPECT_FALSE(std::filesystem::exists(dir / "apps" / "panda-paint-shortcut-key.png"));

    // A picture: the encoder's PNG, never the bytes handed in.
    writer.write("Key", "https://a.example/", kPng);
    EXPECT_EQ(readFile(dir / "apps" / "panda-paint-shortcut-key.png"),
              std::string(fp::test::kEncodedIcon.begin(), fp::test::kEncodedIcon.end()));
}

TEST(ShortcutWriter, NamesSharingAFileNameKeepTheirOwnFilesAndTheSameNameReplacesItsOwn) {
    fp::test::TempDir dir;
    const auto writer = writerIn(dir / "apps");
    auto first = writer.write("Free Games", "https://one.example/", kPng).path;
    auto second = writer.write("free-games", "https://two.example/", kPng).path;
    EXPECT_EQ(first, dir / "apps" / "panda-paint-shortcut-free-games.desktop");
    EXPECT_EQ(second, dir / "apps" / "panda-paint-shortcut-free-games-2.desktop");

    // "Free Games" again, over an icon an older version left as JPEG: its own entry and icon
    // change together, and the old icon goes.
    std::ofstream(dir / "apps" / "panda-paint-shortcut-free-games.jpg") << "old";
    EXPECT_EQ(writer.write("Free Games", "https://three.example/", kPng).path, first);
    EXPECT_NE(readFile(first).find("Exec=xdg-open \"https://three.example/\""), std::string::npos);
    EXPECT_NE(readFile(first).find("panda-paint-shortcut-free-games.png"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "apps" / "panda-paint-shortcut-free-games.jpg"))
        << "no stale icon";
    EXPECT_NE(readFile(second).find("https://two.example/"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / "apps" / "panda-paint-shortcut-free-games-2.png"));

    // Again without an icon: the old one goes too.
    writer.write("Free Games", "https://three.example/", {});
    EXPECT_FALSE(std::filesystem::exists(dir / "apps" / "panda-paint-shortcut-free-games.png"));
    EXPECT_EQ(readFile(first).find("Icon="), std::string::npos);
}

// A FIFO where the entry would go is neither read (which would wait for a writer for ever)
// nor replaced: the shortcut takes the next name.
TEST(ShortcutWriter, AFifoInPlaceOfTheEntryNeverBlocksAndIsLeftAlone) {
    fp::test::TempDir dir;
    std::filesystem::create_directories(dir / "apps");
    const auto fifo = dir / "apps" / "panda-paint-shortcut-free-games.desktop";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto writer = writerIn(dir / "apps");
    auto done = std::async(std::launch::async, [&] {
        return writer.write("Free Games", "https://one.example/", kPng).path;
    });
    const bool finished = done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!finished) {
        // Let the blocked reader go, so the test ends.
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    ASSERT_TRUE(finished) << "the UI thread waited on a FIFO";
    EXPECT_EQ(done.get(), dir / "apps" / "panda-paint-shortcut-free-games-2.desktop");
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}
