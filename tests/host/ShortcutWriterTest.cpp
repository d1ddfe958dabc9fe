#include "host/ShortcutWriter.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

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
    EXPECT_TRUE(ShortcutWriter({}, fp::test::plainWriter()).write("a", "http://a", {}).empty());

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

    auto path = ShortcutWriter(dir / "apps", fp::test::plainWriter()).write("No icon", "http://a", {});
    EXPECT_EQ(path, dir / "apps" / "facepaint-shortcut-no-icon.desktop");
    EXPECT_TRUE(std::filesystem::exists(path));
}
