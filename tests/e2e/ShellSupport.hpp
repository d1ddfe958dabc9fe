#pragma once
// Helpers for the shell's end-to-end tests: the events of one kind, host commands by name,
// screens shown, and PNG pixels.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Harness.hpp"

namespace fp::e2e {

// The outside effects since the last call, each of `kind`.
inline std::vector<Json> eventsOf(Game& game, const std::string& kind) {
    std::vector<Json> found;
    const Json answer = game.ok({{"op", "events"}});
    for (const auto& e : answer["events"])
        if (e["kind"] == kind) found.push_back(e);
    return found;
}

// Every profile the game is played on: the desktop ("", no --device) and the five emulated
// devices; the arguments that pick one, and its name in a test's name.
inline const char* const kProfiles[] = {
    "", "android-phone", "android-tablet", "amazon-tablet", "iphone", "ipad"};
inline std::vector<std::string> profileArgs(const std::string& profile) {
    if (profile.empty()) return {};
    return {"--device", profile};
}
inline std::string profileName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = *info.param ? info.param : "desktop";
    std::erase(name, '-');
    return name;
}

// The sounds played since the last read of the events, by asset name.
inline std::vector<std::string> soundsOf(Game& game) {
    std::vector<std::string> names;
    for (const auto& e : eventsOf(game, "sound")) names.push_back(e["asset"]);
    return names;
}
inline bool contains(const std::vector<std::string>& all, const std::string& one) {
    return std::find(all.begin(), all.end(), one) != all.end();
}

// Names of the screens and host commands among `events`.
inline std::vector<std::string> screensIn(const Json& events) {
    std::vector<std::string> names;
    for (const auto& e : events)
        if (e["kind"] == "screen") names.push_back(e["name"]);
    return names;
}
inline std::vector<Json> commandsIn(const Json& events, const std::string& command) {
    std::vector<Json> found;
    for (const auto& e : events)
        if (e["kind"] == "host" && e["command"] == command) found.push_back(e);
    return found;
}

// Waits (on the virtual clock) while the host shows a modal ad or alert, which keeps input
// from the game; at most 10 s.
inline void waitOutModal(Game& game) {
    for (int i = 0; i < 100 && !game.ok({{"op", "tree"}})["modal"].is_null(); ++i)
        game.ok({{"op", "wait"}, {"ms", 100}});
}

// A click at the centre of the one node named `name`, once no modal ad or alert is in the
// way; throws when there is not exactly one.
inline void clickNamed(Game& game, const std::string& name) {
    waitOutModal(game);
    auto nodes = game.find(name);
    if (nodes.size() != 1)
        throw std::runtime_error("expected one node " + name + ", found " + nodes.dump());
    game.clickCentre(nodes[0]);
}

// The numbers the open grown-ups' gate asks for, in order, read from its question (one
// number in words a line: "seven\ntwo\nfive"); throws when no gate is open or a line names
// no number.
inline std::vector<int> gateAsked(Game& game) {
    auto question = game.find("gateQuestion");
    if (question.size() != 1) throw std::runtime_error("no gate question: " + question.dump());
    const std::string text = question[0].value("text", "");
    const char* words[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    std::vector<int> asked;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        const auto* word = std::find(std::begin(words), std::end(words), line);
        if (word == std::end(words)) throw std::runtime_error("the gate asks for: " + text);
        asked.push_back(static_cast<int>(word - std::begin(words)) + 1);
        start = end + 1;
    }
    return asked;
}

// A digit the gate does not ask for first.
inline int wrongFirstDigit(Game& game) {
    return gateAsked(game)[0] % 9 + 1;
}

// Lets the gate open, taps the digits it asks for in order (or, `right` false, a wrong first
// one) and lets it close.
inline void answerGate(Game& game, bool right = true) {
    game.ok({{"op", "wait"}, {"ms", 700}});
    if (right) {
        for (int digit : gateAsked(game)) clickNamed(game, "gateDigit" + std::to_string(digit));
    } else {
        clickNamed(game, "gateDigit" + std::to_string(wrongFirstDigit(game)));
    }
    game.ok({{"op", "wait"}, {"ms", 400}});
}

// A PNG file's size and pixels (0xAARRGGBB, premultiplied).
struct PngPixels {
    bool ok = false;
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

inline PngPixels readPng(const std::string& path) {
    PngPixels png;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(s);
        png.ok = true;
        png.width = cairo_image_surface_get_width(s);
        png.height = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        for (int y = 0; y < png.height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            png.pixels.insert(png.pixels.end(), row, row + png.width);
        }
    }
    cairo_surface_destroy(s);
    return png;
}

}  // namespace fp::e2e
