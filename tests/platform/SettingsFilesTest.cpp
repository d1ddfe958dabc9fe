#include "platform/SettingsFiles.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

namespace fs = std::filesystem;
using fp::platform::readSettings;

namespace {

struct Folder {
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "fp-settings-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~Folder() { fs::remove_all(path); }
    fs::path write(const std::string& name, const std::string& text) const {
        std::ofstream(path / name) << text;
        return path / name;
    }
    fs::path path;
};

}  // namespace

// The machine's file wins setting by setting, even where it gives another kind of value; the
// shipped settings it does not name stay.
TEST(SettingsFiles, TheLocalFileWinsOverTheShippedOneSettingBySetting) {
    Folder dir;
    const auto shipped = dir.write("shipped.json",
                                   R"({"parentalGate": true, "iosStoreHost": "apps.apple.com",
                                       "designWidth": 1024, "pushApiKey": "k"})");
    const auto local = dir.write("local.json", R"({"parentalGate": false, "pushApiKey": 7})");
    const auto read = readSettings(shipped, local);
    EXPECT_EQ(read.settings.flag("parentalGate"), false);
    EXPECT_EQ(read.settings.text("iosStoreHost"), "apps.apple.com");
    EXPECT_EQ(read.settings.number("designWidth"), 1024);
    EXPECT_EQ(read.settings.text("pushApiKey"), std::nullopt) << "now a number";
    EXPECT_EQ(read.settings.number("pushApiKey"), 7);
    EXPECT_EQ(read.note, "");
}

// A local file that is not settings is left out with one line saying why; a missing one
// says nothing.
TEST(SettingsFiles, ALocalFileThatIsNotSettingsIsLeftOutAndSaidSo) {
    Folder dir;
    const auto shipped = dir.write("shipped.json", R"({"parentalGate": true})");
    fs::create_directories(dir.path / "a-folder");
    struct Case {
        fs::path local;
        std::string said;  // "" for nothing
    } cases[] = {
        {dir.path / "missing.json", ""},
        {dir.write("list.json", "[1, 2]"), "not one JSON object"},
        {dir.write("broken.json", R"({"parentalGate": fal)"), "not one JSON object"},
        {dir.write("huge.json", std::string(70 * 1024, ' ') + "{}"), "larger than"},
        {dir.path / "a-folder", "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.local.string());
        const auto read = readSettings(shipped, c.local);
        EXPECT_EQ(read.settings.flag("parentalGate"), true);
        if (c.said.empty()) {
            EXPECT_EQ(read.note, "");
        } else {
            EXPECT_NE(read.note.find(c.local.string()), std::string::npos) << read.note;
            EXPECT_NE(read.note.find(c.said), std::string::npos) << read.note;
        }
    }
}
