#include "host/ShortcutWriter.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "PlainWriter.hpp"
#include "TempDir.hpp"

using fp::host::ShortcutWriter;

TEST(ShortcutWriter, EscapesValuesForDesktopEntries) {
    struct Case {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"Fun Game", "Fun Game"},
        {"  two leading", "\\s\\stwo leading"},
        {"back\\slash", "back\\\\slash"},
        {"line\nbreak\ttab\rcr", "line\\nbreak\\ttab\\rcr"},
        {"bell\a and \x1b"
         "esc",
         "bell and esc"},
        {"Exec=rm -rf ~\n[Desktop Action x]", "Exec=rm -rf ~\\n[Desktop Action x]"},
        {"Ünïcödé", "Ünïcödé"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortcutWriter::escapeValue(c.text), c.escaped) << c.text;
}

TEST(ShortcutWriter, FileNamesNeverLeaveTheFolder) {
    struct Case {
        const char* name;
        const char* stem;
    } cases[] = {
        {"Fun Game", "facepaint-shortcut-fun-game"},
        {"../../.bashrc", "facepaint-shortcut-bashrc"},
        {"/etc/passwd", "facepaint-shortcut-etc-passwd"},
        {"", "facepaint-shortcut-link"},
        {"***", "facepaint-shortcut-link"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortcutWriter::fileStem(c.name), c.stem) << c.name;
    EXPECT_LE(ShortcutWriter::fileStem(std::string(500, 'a')).size(), 19u + 48u);
}

TEST(ShortcutWriter, WritesNothingWithoutAFolderAndUsesXdgDataHome) {
    EXPECT_TRUE(ShortcutWriter({}, fp::test::plainWriter()).write("a", "http://a", {}).path.empty());

    fp::test::TempDir dir;
    const char* old = std::getenv("XDG_DATA_HOME");
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    EXPECT_EQ(ShortcutWriter::defaultApplicationsDir(), dir.path() / "applications");
    if (old) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }

    auto path =
        ShortcutWriter(dir / "apps", fp::test::plainWriter()).write("No icon", "http://a", {}).path;
    EXPECT_EQ(path, dir / "apps" / "facepaint-shortcut-no-icon.desktop");
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(ShortcutWriter, OnlyWebLinksAndUtf8NamesAreWritten) {
    fp::test::TempDir dir;
    ShortcutWriter writer(dir / "apps", fp::test::plainWriter());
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
        {"Bad \xff name", "https://games.example/", false},
        {"Overlong \xc0\xaf", "https://games.example/", false},
        {"Cut \xe2\x82", "https://games.example/", false},
        {"Ünïcödé", "https://games.example/", true},
    };
    for (const auto& c : cases) {
        auto result = writer.write(c.name, c.url, {0x89, 'P', 'N', 'G'});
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

TEST(ShortcutWriter, NamesSharingAFileNameKeepTheirOwnFilesAndTheSameNameReplacesItsOwn) {
    fp::test::TempDir dir;
    ShortcutWriter writer(dir / "apps", fp::test::plainWriter());
    const fp::runtime::Value::Bytes png{0x89, 'P', 'N', 'G'}, jpeg{0xFF, 0xD8, 0xFF, 0};
    auto first = writer.write("Free Games", "https://one.example/", png).path;
    auto second = writer.write("free-games", "https://two.example/", png).path;
    EXPECT_EQ(first, dir / "apps" / "facepaint-shortcut-free-games.desktop");
    EXPECT_EQ(second, dir / "apps" / "facepaint-shortcut-free-games-2.desktop");

    // "Free Games" again, with a JPEG icon now: its own entry and icon change together.
    EXPECT_EQ(writer.write("Free Games", "https://three.example/", jpeg).path, first);
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_NE(read(first).find("URL=https://three.example/"), std::string::npos);
    EXPECT_NE(read(first).find("facepaint-shortcut-free-games.jpg"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "apps" / "facepaint-shortcut-free-games.png"))
        << "no stale icon";
    EXPECT_NE(read(second).find("URL=https://two.example/"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / "apps" / "facepaint-shortcut-free-games-2.png"));

    // Again without an icon: the old one goes too.
    writer.write("Free Games", "https://three.example/", {});
    EXPECT_FALSE(std::filesystem::exists(dir / "apps" / "facepaint-shortcut-free-games.jpg"));
    EXPECT_EQ(read(first).find("Icon="), std::string::npos);
}
