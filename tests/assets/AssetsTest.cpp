// Checks the artwork data in assets/ against its format (assets/README.md), so a broken
// timeline or a missing drawing is caught here rather than at the game's start-up.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = FP_ASSETS_DIR;
const fs::path kArt = kAssets / "art";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Symbol {
    json data;
    std::string file;
};

// Every symbol of every timeline file, by name; parse faults are collected, not thrown.
struct Catalogue {
    std::map<std::string, Symbol> symbols;
    std::vector<std::string> faults;

    static Catalogue load() {
        Catalogue c;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(kAssets / "timelines")) {
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& path : files) c.addFile(path);
        return c;
    }

    void addFile(const fs::path& path) {
        const std::string file = path.filename().string();
        json doc = json::parse(readFile(path), nullptr, false);
        if (doc.is_discarded()) return fault(file + ": not valid JSON");
        if (!doc.is_object() || !doc.contains("symbols") || !doc["symbols"].is_array()) {
            return fault(file + ": no \"symbols\" list");
        }
        for (const auto& sym : doc["symbols"]) {
            if (!sym.is_object() || !sym.contains("name") || !sym["name"].is_string()) {
                fault(file + ": a symbol without a name");
                continue;
            }
            const std::string name = sym["name"];
            if (symbols.count(name)) {
                fault(file + ": symbol " + name + " also defined in " + symbols[name].file);
                continue;
            }
            symbols[name] = {sym, file};
        }
    }

    void fault(const std::string& text) { faults.push_back(text); }

    const json* find(const std::string& name) const {
        auto it = symbols.find(name);
        return it == symbols.end() ? nullptr : &it->second.data;
    }
};

const Catalogue& catalogue() {
    static const Catalogue c = Catalogue::load();
    return c;
}

std::string kindOf(const json& sym) {
    return sym.value("kind", std::string("clip"));
}

// The placement lists of a symbol: a clip's placements, a button's four looks.
std::vector<const json*> placementLists(const json& sym) {
    std::vector<const json*> lists;
    for (const char* key : {"placements", "up", "over", "down", "hit"}) {
        if (sym.contains(key)) lists.push_back(&sym[key]);
    }
    return lists;
}

// Calls `visit` for every file a symbol names, with a label saying where it is named.
void forEachNamedFile(const std::string& name, const json& sym,
                      const std::function<void(const std::string&, const json&)>& visit) {
    for (const char* key : {"art", "back", "file"}) {
        if (sym.contains(key)) visit(name + "." + key, sym[key]);
    }
    for (const json* list : placementLists(sym)) {
        if (!list->is_array()) continue;
        for (const auto& p : *list) {
            if (p.is_object() && p.contains("art")) visit(name + " placement", p["art"]);
        }
    }
}

struct SvgSize {
    double width = 0;
    double height = 0;
};

// Width and height of an SVG whose viewBox is "0 0 W H" with the same W and H; none otherwise.
std::optional<SvgSize> topLeftSvgSize(const fs::path& path) {
    const std::string text = readFile(path);
    std::smatch root;
    if (!std::regex_search(text, root, std::regex(R"(<svg\b[^>]*>)"))) return std::nullopt;
    const std::string tag = root.str();
    auto attr = [&](const char* name) -> std::optional<std::string> {
        std::smatch m;
        if (!std::regex_search(tag, m,
                               std::regex(std::string(R"(\s)") + name + R"(="([^"]*)\")"))) {
            return std::nullopt;
        }
        return m[1].str();
    };
    auto width = attr("width"), height = attr("height"), box = attr("viewBox");
    if (!width || !height || !box) return std::nullopt;
    std::istringstream boxIn(*box);
    double x = -1, y = -1, w = -1, h = -1;
    boxIn >> x >> y >> w >> h;
    SvgSize size;
    try {
        size = {std::stod(*width), std::stod(*height)};
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (x != 0 || y != 0 || w != size.width || h != size.height) return std::nullopt;
    return size;
}

TEST(Assets, EveryTimelineFileParsesIntoUniquelyNamedSymbols) {
    const auto& c = catalogue();
    EXPECT_TRUE(c.faults.empty()) << ::testing::PrintToString(c.faults);
    EXPECT_FALSE(c.symbols.empty()) << "no symbols found in " << (kAssets / "timelines");
}

TEST(Assets, EverySymbolHasAKnownKindAndWhatThatKindNeeds) {
    const std::map<std::string, std::vector<std::string>> needs = {
        {"clip", {}},          {"button", {"up"}}, {"reveal", {"art", "frames"}},
        {"progress", {"art"}}, {"image", {"art"}}, {"bytes", {"file"}},
    };
    for (const auto& [name, entry] : catalogue().symbols) {
        auto it = needs.find(kindOf(entry.data));
        if (it == needs.end()) {
            ADD_FAILURE() << name << " (" << entry.file << "): unknown kind " << kindOf(entry.data);
            continue;
        }
        for (const auto& key : it->second) {
            EXPECT_TRUE(entry.data.contains(key))
                << name << " (" << entry.file << ") lacks " << key;
        }
        const int frames = entry.data.value("frames", 1);
        EXPECT_GE(frames, 1) << name << ": frames";
    }
}

TEST(Assets, EveryFileATimelineNamesExistsAndEverySvgHasItsOriginTopLeft) {
    for (const auto& item : catalogue().symbols) {
        const auto& name = item.first;
        const auto& entry = item.second;
        forEachNamedFile(name, entry.data, [&](const std::string& where, const json& value) {
            if (!value.is_string()) return ADD_FAILURE() << where << ": file is not a text";
            const fs::path path = kArt / value.get<std::string>();
            if (!fs::is_regular_file(path)) {
                return ADD_FAILURE() << where << " (" << entry.file << "): missing " << path;
            }
            if (path.extension() == ".svg") {
                EXPECT_TRUE(topLeftSvgSize(path).has_value())
                    << path << ": root needs width, height and viewBox=\"0 0 width height\"";
            }
        });
    }
}

TEST(Assets, EveryPlacedSymbolIsDefinedAndNoSymbolContainsItself) {
    const auto& c = catalogue();
    std::map<std::string, std::set<std::string>> uses;
    for (const auto& [name, entry] : c.symbols) {
        for (const json* list : placementLists(entry.data)) {
            for (const auto& p : *list) {
                if (!p.contains("symbol")) continue;
                const std::string used = p["symbol"];
                EXPECT_NE(c.find(used), nullptr)
                    << name << " (" << entry.file << ") places undefined " << used;
                uses[name].insert(used);
            }
        }
    }
    // Depth-first walk; a symbol met again on the current path is a loop.
    std::set<std::string> done, onPath;
    std::function<void(const std::string&)> walk = [&](const std::string& name) {
        if (done.count(name)) return;
        if (!onPath.insert(name).second)
            return (void)(ADD_FAILURE() << "symbol loop through " << name);
        for (const auto& used : uses[name]) walk(used);
        onPath.erase(name);
        done.insert(name);
    };
    for (const auto& [name, entry] : c.symbols) walk(name);
}

TEST(Assets, PlacementsHaveOneSourceSpansInsideTheClipAndNamesUniquePerFrame) {
    for (const auto& [name, entry] : catalogue().symbols) {
        const int frames = entry.data.value("frames", 1);
        for (const json* list : placementLists(entry.data)) {
            if (!list->is_array()) {
                ADD_FAILURE() << name << ": placements must be a list";
                continue;
            }
            std::map<int, std::set<std::string>> namesOnFrame;
            for (const auto& p : *list) {
                EXPECT_NE(p.contains("art"), p.contains("symbol"))
                    << name << ": a placement needs exactly one of art and symbol: " << p.dump();
                const int from = p.value("from", 1), to = p.value("to", frames);
                EXPECT_TRUE(1 <= from && from <= to && to <= frames)
                    << name << ": span " << from << ".." << to << " outside 1.." << frames;
                if (!p.contains("name")) continue;
                const std::string instance = p["name"];
                for (int f = std::max(from, 1); f <= std::min(to, frames); ++f) {
                    EXPECT_TRUE(namesOnFrame[f].insert(instance).second)
                        << name << " (" << entry.file << "): two " << instance << " on frame " << f;
                }
            }
        }
    }
}

// The members the code reaches in each symbol are the artwork loader's own check: the game
// runs it at every start, and here on the shipped assets.
TEST(Assets, TheGamesOwnCheckFindsEveryMemberTheCodeReaches) {
    const std::string command =
        std::string("'") + FP_BINARY + "' --check-assets '" + kAssets.string() + "' 2>&1";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string said;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, out)) said.append(buf, n);
    const int status = pclose(out);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
}

// The screens and promotion art the code builds by name, with the classes bound to them.
TEST(Assets, ShellAndPromotionSymbolsExistWithTheirKindsAndClasses) {
    struct Case {
        std::string symbol;
        std::string kind;
        std::string boundClass;  // empty: no class
    };
    const std::vector<Case> cases = {
        {"SplashScreen", "clip", "SplashScreen"},
        {"HelpScreen", "clip", "HelpScreen"},
        {"GamePlay", "clip", "GamePlay"},
        {"BtnReturn", "clip", "BtnReturn"},
        {"BtnSave", "clip", "BtnSave"},
        {"BtnRateMe", "clip", "BtnRateMe"},
        {"MiniGame_C", "image", ""},
        {"SHORTCUT_BUTTON_C", "image", ""},
        {"SHORTCUT_ICON_C", "bytes", ""},
        {"SHORTCUT_ALERT_C", "clip", ""},
    };
    const auto& c = catalogue();
    auto memberSymbol = [&](const json& sym, const std::string& member) -> std::string {
        for (const auto& p : sym.value("placements", json::array())) {
            if (p.value("name", std::string()) == member)
                return p.value("symbol", std::string("-"));
        }
        return {};
    };
    for (const auto& k : cases) {
        const json* sym = c.find(k.symbol);
        if (!sym) {
            ADD_FAILURE() << "symbol " << k.symbol << " is missing";
            continue;
        }
        EXPECT_EQ(kindOf(*sym), k.kind) << k.symbol;
        EXPECT_EQ(sym->value("class", std::string()), k.boundClass) << k.symbol;
    }
    // Each face's panel and level screen exist; the panel carries the ad-unlock badge exactly
    // when the face's entry asks for one.
    for (const auto& [name, entry] : c.symbols) {
        if (entry.data.value("class", std::string()) != "PaintingStage") continue;
        const json& face = entry.data["params"];
        const std::string panel = face.value("panel", std::string());
        const json* panelSym = c.find(panel);
        ASSERT_NE(panelSym, nullptr) << name << ": panel " << panel;
        EXPECT_EQ(memberSymbol(*panelSym, "getfree_mc").empty(), !face.value("badge", false))
            << panel;
        const json* screen = c.find(face.value("screen", std::string()));
        ASSERT_NE(screen, nullptr) << name << ": its level screen";
        EXPECT_EQ(memberSymbol(*screen, "mcCheese"), name) << "the level screen holds the stage";
    }
    const json* icon = c.find("SHORTCUT_ICON_C");
    ASSERT_NE(icon, nullptr);
    const std::string bytes = readFile(kArt / icon->value("file", std::string()));
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << "icon is not a PNG";
}

// Extent of a symbol's own graphics (its up look for buttons), in its own units.
SvgSize drawnExtent(const Catalogue& c, const std::string& name) {
    const json* sym = c.find(name);
    if (!sym) return {};
    const json& list = sym->contains("up") ? (*sym)["up"] : sym->value("placements", json::array());
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const auto& p : list) {
        if (!p.contains("art")) continue;
        const SvgSize size = topLeftSvgSize(kArt / p["art"].get<std::string>()).value_or(SvgSize{});
        const double sx = p.value("scaleX", 1.0), sy = p.value("scaleY", 1.0);
        const double x = p.value("x", 0.0), y = p.value("y", 0.0);
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + size.width * sx);
        bottom = std::max(bottom, y + size.height * sy);
    }
    if (right < left) return {};
    return {right - left, bottom - top};
}

TEST(Assets, EveryControlAChildTouchesIsAtLeast88Units) {
    struct Target {
        std::string symbol;
        double shownScale;  // the scale the code shows it at
    };
    const std::vector<Target> targets = {
        {"PlayButton", 1},  {"HelpButton", 1},        {"GoButton", 1},
        {"BtnReturn", 1},   {"BtnSave", 1},           {"BtnRateMe", 1},
        {"LevelPanel1", 1}, {"LevelPanel2", 1},       {"LevelPanel3", 1},
        {"LevelPanel4", 1}, {"ShortcutAlertOk", 0.8}, {"ShortcutAlertClose", 0.8},
    };
    for (const auto& t : targets) {
        const SvgSize size = drawnExtent(catalogue(), t.symbol);
        EXPECT_GE(std::min(size.width, size.height) * t.shownScale, 88.0)
            << t.symbol << " is " << size.width << " x " << size.height << " at scale "
            << t.shownScale;
    }
}

TEST(Assets, ShellDrawingsUseOnlyPaletteColours) {
    const json palette = json::parse(readFile(kAssets / "palette.json"));
    std::set<std::string> allowed;
    for (const auto& [name, value] : palette.items()) {
        std::string v = value;
        std::transform(v.begin(), v.end(), v.begin(), ::toupper);
        allowed.insert(v);
    }
    const std::regex colour(R"(#[0-9A-Fa-f]{6}\b)");
    for (const char* group : {"title", "help", "levels", "controls", "promo"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kArt / group)) {
            if (entry.path().extension() != ".svg") continue;
            const std::string text = readFile(entry.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), colour);
                 it != std::sregex_iterator(); ++it) {
                std::string v = it->str();
                std::transform(v.begin(), v.end(), v.begin(), ::toupper);
                EXPECT_TRUE(allowed.count(v)) << entry.path() << " uses " << v;
            }
        }
    }
}

// The dots of every face, in tracing order (p1 ... pN), in the painting stage's units.
std::vector<std::pair<double, double>> outlineDots(const json& stage) {
    const int n = stage["params"]["dots"];
    std::vector<std::pair<double, double>> dots(n);
    for (const auto& p : stage["placements"]) {
        const std::string name = p.value("name", std::string());
        if (name.size() < 2 || name[0] != 'p' || !std::isdigit(static_cast<unsigned char>(name[1])))
            continue;
        const int i = std::stoi(name.substr(1));
        if (i <= n) dots[i - 1] = {p.value("x", 0.0), p.value("y", 0.0)};
    }
    return dots;
}

std::vector<const json*> paintingStages() {
    std::vector<const json*> stages;
    for (const auto& [name, entry] : catalogue().symbols) {
        if (entry.data.value("class", std::string()) == "PaintingStage")
            stages.push_back(&entry.data);
    }
    return stages;
}

// A dot is reached when the 20-unit pencil tip touches its 88-unit target box, that is
// within 54 units along both x and y of its centre. Consecutive dots at least 64 apart
// along x or y leave a margin, so that resting on one dot never reaches the next.
TEST(Assets, ConsecutiveOutlineDotsStandFarEnoughApartToBeAimedAtOneByOne) {
    constexpr double kMinStep = 64;
    const auto stages = paintingStages();
    ASSERT_FALSE(stages.empty());
    for (const json* stage : stages) {
        const auto dots = outlineDots(*stage);
        for (size_t i = 0; i < dots.size(); ++i) {
            const auto& a = dots[i];
            const auto& b = dots[(i + 1) % dots.size()];
            const double step =
                std::max(std::abs(a.first - b.first), std::abs(a.second - b.second));
            EXPECT_GE(step, kMinStep) << (*stage)["name"] << ": p" << i + 1 << " and p"
                                      << (i + 1) % dots.size() + 1 << " are " << step << " apart";
        }
    }
}

// The dashed guide shown while tracing runs straight from dot to dot, as the pencil draws.
TEST(Assets, TheTracingGuideRunsThroughTheDotsInOrder) {
    for (const json* stage : paintingStages()) {
        std::string guide;
        for (const auto& p : (*stage)["placements"]) {
            const std::string art = p.value("art", std::string());
            if (art.size() > 9 && art.substr(art.size() - 9) == "guide.svg") guide = art;
        }
        ASSERT_FALSE(guide.empty()) << (*stage)["name"] << " has no guide";
        // The guide's drawing keeps stage coordinates inside its cropping translation.
        const std::string text = readFile(kArt / guide);
        std::smatch d;
        ASSERT_TRUE(std::regex_search(text, d, std::regex(R"(<path d="M([^"]*)Z")"))) << guide;
        std::vector<std::pair<double, double>> corners;
        std::istringstream in(std::regex_replace(d[1].str(), std::regex("L"), " "));
        for (double x = 0, y = 0; in >> x >> y;) corners.emplace_back(x, y);
        EXPECT_EQ(corners, outlineDots(*stage)) << guide;
    }
}

// The built-in sounds, the kit's nine and the painting stage's three: small mono 22050 Hz
// 16-bit PCM WAV files, short.
TEST(Assets, EveryBuiltInSoundIsAShortMono22050Hz16BitWav) {
    const std::vector<std::string> sounds = {
        "DefaultClickSound_C", "SnapshotSound_C",   "EffectSound1_C",     "EffectSound2_C",
        "EffectSound3_C",      "EffectSound4_C",    "ClickSound1_C",      "ClickSound2_C",
        "ClickSound3_C",       "DotReachedSound_C", "BrushPickUpSound_C", "StepCompleteSound_C",
    };
    auto u16 = [](const std::string& b, size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1])
                                                                       << 8);
    };
    auto u32 = [&](const std::string& b, size_t at) { return u16(b, at) | u16(b, at + 2) << 16; };
    for (const auto& name : sounds) {
        const fs::path path = kAssets / "sounds" / (name + ".wav");
        const std::string b = readFile(path);
        ASSERT_GE(b.size(), 44u) << path << " is missing or too short";
        ASSERT_EQ(b.substr(0, 4), "RIFF") << path;
        ASSERT_EQ(b.substr(8, 4), "WAVE") << path;
        // Walk the chunks: "fmt " gives the format, "data" the length.
        uint32_t rate = 0, channels = 0, bits = 0, format = 0, dataBytes = 0;
        for (size_t at = 12; at + 8 <= b.size();) {
            const std::string id = b.substr(at, 4);
            const uint32_t len = u32(b, at + 4);
            if (id == "fmt " && at + 24 <= b.size()) {
                format = u16(b, at + 8);
                channels = u16(b, at + 10);
                rate = u32(b, at + 12);
                bits = u16(b, at + 22);
            } else if (id == "data") {
                dataBytes = len;
            }
            at += 8 + len + (len & 1);
        }
        EXPECT_EQ(format, 1u) << path << ": not PCM";
        EXPECT_EQ(channels, 1u) << path;
        EXPECT_EQ(rate, 22050u) << path;
        EXPECT_EQ(bits, 16u) << path;
        const double seconds = dataBytes / 2.0 / 22050.0;
        EXPECT_GT(seconds, 0.02) << path;
        EXPECT_LT(seconds, 1.5) << path << ": a built-in sound should be short";
    }
}

}  // namespace
