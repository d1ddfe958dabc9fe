#include "render/TimelineParser.hpp"

#include <algorithm>
#include <map>
#include <cmath>
#include <set>

#include "render/ArtworkError.hpp"
#include "runtime/BoundedJson.hpp"

namespace fp::render {

namespace {

using nlohmann::json;

// Where in the file a fault lies, for the message.
class Reader {
public:
    Reader(const std::string& file, std::string where) : file_(file), where_(std::move(where)) {}

    [[noreturn]] void fail(const std::string& fault) const {
        throw ArtworkError(file_, where_.empty() ? fault : where_ + ": " + fault);
    }

    Reader at(const std::string& more) const {
        return Reader(file_, where_.empty() ? more : where_ + ", " + more);
    }

    double number(const json& o, const char* key, double fallback) const {
        auto it = o.find(key);
        if (it == o.end()) return fallback;
        if (!it->is_number() || !std::isfinite(it->get<double>())) {
            fail(std::string("\"") + key + "\" must be a number");
        }
        return it->get<double>();
    }

    int whole(const json& o, const char* key, int fallback, int low, int high) const {
        auto it = o.find(key);
        if (it == o.end()) return fallback;
        return wholeValue(*it, std::string("\"") + key + "\"", low, high);
    }

    int wholeValue(const json& v, const std::string& what, int low, int high) const {
        if (!v.is_number_integer() && !v.is_number_unsigned()) {
            fail(what + " must be a whole number");
        }
        long long n = v.get<long long>();
        if (n < low || n > high) {
            fail(what + " must be from " + std::to_string(low) + " to " + std::to_string(high));
        }
        return static_cast<int>(n);
    }

    bool boolean(const json& o, const char* key, bool fallback) const {
        auto it = o.find(key);
        if (it == o.end()) return fallback;
        if (!it->is_boolean()) fail(std::string("\"") + key + "\" must be true or false");
        return it->get<bool>();
    }

    std::string text(const json& o, const char* key, bool required) const {
        auto it = o.find(key);
        if (it == o.end()) {
            if (required) fail(std::string("\"") + key + "\" is missing");
            return {};
        }
        if (!it->is_string() || it->get<std::string>().empty()) {
            fail(std::string("\"") + key + "\" must be a non-empty text");
        }
        return it->get<std::string>();
    }

    std::vector<int> frameList(const json& v, const std::string& what, int frames) const {
        if (!v.is_array()) fail(what + " must be a list of frame numbers");
        std::vector<int> out;
        for (const json& n : v) out.push_back(wholeValue(n, what + " entries", 1, frames));
        return out;
    }

private:
    const std::string& file_;
    std::string where_;
};

constexpr int kMaxFrames = 100000;

void checkPath(const Reader& r, const std::string& path, const char* key) {
    // Paths stay inside the art folder: relative, '/'-separated, never climbing out.
    if (path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find("..") != std::string::npos) {
        r.fail(std::string("\"") + key + "\" must be a relative path inside art/");
    }
}

PlacementSpec parsePlacement(const Reader& r, const json& p, int frames, bool spans) {
    if (!p.is_object()) r.fail("must be an object");
    PlacementSpec s;
    s.art = r.text(p, "art", false);
    s.symbol = r.text(p, "symbol", false);
    if (s.art.empty() == s.symbol.empty()) r.fail("needs exactly one of \"art\" and \"symbol\"");
    if (!s.art.empty()) checkPath(r, s.art, "art");
    s.name = r.text(p, "name", false);
    s.x = r.number(p, "x", 0);
    s.y = r.number(p, "y", 0);
    s.scaleX = r.number(p, "scaleX", 1);
    s.scaleY = r.number(p, "scaleY", 1);
    s.rotation = r.number(p, "rotation", 0);
    s.alpha = r.number(p, "alpha", 1);
    if (s.alpha < 0 || s.alpha > 1) r.fail("\"alpha\" must be from 0 to 1");
    s.visible = r.boolean(p, "visible", true);
    if (!spans && (p.contains("from") || p.contains("to"))) {
        r.fail("a button look has no frame spans");
    }
    s.from = r.whole(p, "from", 1, 1, frames);
    s.to = r.whole(p, "to", frames, 1, frames);
    if (s.from > s.to) r.fail("\"from\" must not be after \"to\"");
    return s;
}

std::vector<PlacementSpec> parsePlacements(const Reader& r, const json& list, int frames,
                                           bool spans) {
    if (!list.is_array()) r.fail("must be a list of placements");
    std::vector<PlacementSpec> out;
    for (size_t i = 0; i < list.size(); ++i) {
        out.push_back(
            parsePlacement(r.at("placement " + std::to_string(i + 1)), list[i], frames, spans));
    }
    return out;
}

// Far more than any drawn frame needs; more would only make building a frame slow.
constexpr std::size_t kMaxPlacementsPerFrame = 1000;

// Sorted by span start, two placements share a frame exactly when one starts before an
// earlier one ends; so both checks cost a sort, not a comparison of every pair.
void checkPlacementsPerFrame(const Reader& r, const std::vector<PlacementSpec>& ps) {
    std::vector<std::pair<int, int>> edges;  // (frame, +1 at a span's start / -1 after its end)
    std::map<std::string, std::vector<std::pair<int, int>>> spansByName;
    for (const PlacementSpec& p : ps) {
        edges.emplace_back(p.from, 1);
        edges.emplace_back(p.to + 1, -1);
        if (!p.name.empty()) spansByName[p.name].emplace_back(p.from, p.to);
    }
    std::sort(edges.begin(), edges.end());  // an end sorts before a start on the same frame
    long onFrame = 0;
    for (const auto& [frame, change] : edges) {
        onFrame += change;
        if (onFrame > static_cast<long>(kMaxPlacementsPerFrame)) {
            r.fail("frame " + std::to_string(frame) + " has more than " +
                   std::to_string(kMaxPlacementsPerFrame) + " placements");
        }
    }
    for (auto& [name, spans] : spansByName) {
        std::sort(spans.begin(), spans.end());
        for (std::size_t i = 1; i < spans.size(); ++i) {
            if (spans[i].first <= spans[i - 1].second)
                r.fail("instance name \"" + name + "\" is used twice on one frame");
            spans[i].second = std::max(spans[i].second, spans[i - 1].second);
        }
    }
}

RevealScript parseScript(const Reader& r, const json& o, int frames) {
    RevealScript s;
    if (!o.is_object()) r.fail("\"script\" must be an object");
    for (auto it = o.begin(); it != o.end(); ++it) {
        const std::string& key = it.key();
        if (key == "noStop") {
            s.noStop = r.frameList(it.value(), "\"noStop\"", frames);
        } else if (key == "hideSelf") {
            s.hideSelf = r.frameList(it.value(), "\"hideSelf\"", frames);
        } else if (key == "stopBar") {
            s.stopBar = r.frameList(it.value(), "\"stopBar\"", frames);
        } else if (key == "show") {
            if (!it.value().is_object()) r.fail("\"show\" must map member names to frames");
            for (auto m = it.value().begin(); m != it.value().end(); ++m) {
                s.show[m.key()] = r.frameList(m.value(), "\"show\" of " + m.key(), frames);
            }
        } else {
            r.fail("unknown script field \"" + key + "\"");
        }
    }
    return s;
}

SymbolKind kindOf(const Reader& r, const json& o) {
    static const std::map<std::string, SymbolKind> kinds = {
        {"clip", SymbolKind::Clip},     {"button", SymbolKind::Button},
        {"reveal", SymbolKind::Reveal}, {"progress", SymbolKind::Progress},
        {"image", SymbolKind::Image},   {"bytes", SymbolKind::Bytes}};
    std::string kind = r.text(o, "kind", false);
    if (kind.empty()) return SymbolKind::Clip;
    auto it = kinds.find(kind);
    if (it == kinds.end()) r.fail("unknown kind \"" + kind + "\"");
    return it->second;
}

StrokePattern strokeOf(const Reader& r, const json& o) {
    static const std::map<std::string, StrokePattern> strokes = {
        {"rows", StrokePattern::Rows},
        {"columns", StrokePattern::Columns},
        {"spiral", StrokePattern::Spiral}};
    std::string stroke = r.text(o, "stroke", false);
    if (stroke.empty()) return StrokePattern::Rows;
    auto it = strokes.find(stroke);
    if (it == strokes.end()) r.fail("unknown stroke \"" + stroke + "\"");
    return it->second;
}

SymbolSpec parseSymbol(const Reader& outer, const json& o, const std::string& file) {
    if (!o.is_object()) outer.fail("must be an object");
    SymbolSpec s;
    s.file = file;
    s.name = outer.text(o, "name", true);
    Reader r(file, "symbol \"" + s.name + "\"");
    s.kind = kindOf(r, o);
    s.className = r.text(o, "class", false);
    if (o.contains("params")) {
        if (!o["params"].is_object()) r.fail("\"params\" must be an object");
        s.params = o["params"];
    }
    s.frames = r.whole(o, "frames", 1, 1, kMaxFrames);
    switch (s.kind) {
        case SymbolKind::Clip:
            if (o.contains("placements")) {
                s.placements = parsePlacements(r, o["placements"], s.frames, true);
            }
            checkPlacementsPerFrame(r, s.placements);
            break;
        case SymbolKind::Button: {
            static const char* looks[4] = {"up", "over", "down", "hit"};
            if (!o.contains("up")) r.fail("a button needs an \"up\" look");
            for (int i = 0; i < 4; ++i) {
                if (!o.contains(looks[i])) {
                    s.looks[i] = s.looks[kLookUp];
                    continue;
                }
                Reader lr = r.at(std::string("look \"") + looks[i] + "\"");
                s.looks[i] = parsePlacements(lr, o[looks[i]], 1, false);
                checkPlacementsPerFrame(lr, s.looks[i]);
            }
            break;
        }
        case SymbolKind::Reveal:
        case SymbolKind::Progress:
            s.art = r.text(o, "art", true);
            checkPath(r, s.art, "art");
            s.back = r.text(o, "back", false);
            if (!s.back.empty()) checkPath(r, s.back, "back");
            s.x = r.number(o, "x", 0);
            s.y = r.number(o, "y", 0);
            if (s.kind == SymbolKind::Reveal) {
                s.stroke = strokeOf(r, o);
                if (o.contains("script")) s.script = parseScript(r, o["script"], s.frames);
            }
            break;
        case SymbolKind::Image:
            s.art = r.text(o, "art", true);
            checkPath(r, s.art, "art");
            s.width = r.whole(o, "width", 0, 1, 8192);
            s.height = r.whole(o, "height", 0, 1, 8192);
            break;
        case SymbolKind::Bytes:
            s.bytesFile = r.text(o, "file", true);
            checkPath(r, s.bytesFile, "file");
            break;
    }
    return s;
}

}  // namespace

std::vector<SymbolSpec> TimelineParser::parse(const std::string& text, const std::string& file) {
    Reader r(file, "");
    auto parsed = runtime::BoundedJson::parse(text);
    if (!parsed) {
        r.fail("is not valid JSON (or nests deeper than " +
               std::to_string(runtime::BoundedJson::kMaxDepth) + ")");
    }
    json& doc = *parsed;
    if (!doc.is_object() || !doc.contains("symbols") || !doc["symbols"].is_array()) {
        r.fail("must be an object with a \"symbols\" list");
    }
    std::vector<SymbolSpec> out;
    std::set<std::string> names;
    const json& list = doc["symbols"];
    for (size_t i = 0; i < list.size(); ++i) {
        SymbolSpec s = parseSymbol(r.at("symbol " + std::to_string(i + 1)), list[i], file);
        if (!names.insert(s.name).second) r.fail("symbol \"" + s.name + "\" is defined twice");
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace fp::render
