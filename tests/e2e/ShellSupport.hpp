#pragma once
// Helpers for the shell's end-to-end tests: the events of one kind, host commands by name,
// screens shown, and PNG pixels.
#include <cairo.h>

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

// The number the open grown-ups' gate asks for, read from its question ("Grown-ups: tap
// seven"); throws when no gate is open or its question names no number.
inline int gateNumber(Game& game) {
    auto question = game.find("gateQuestion");
    if (question.size() != 1) throw std::runtime_error("no gate question: " + question.dump());
    const std::string text = question[0].value("text", "");
    const char* words[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    for (int n = 1; n <= 9; ++n) {
        const std::string word = words[n - 1];
        if (text.size() >= word.size() &&
            text.compare(text.size() - word.size(), word.size(), word) == 0)
            return n;
    }
    throw std::runtime_error("the gate asks for no number: " + text);
}

// Lets the gate open, taps the digit it asks for (or, `right` false, another one) and lets
// it close.
inline void answerGate(Game& game, bool right = true) {
    game.ok({{"op", "wait"}, {"ms", 700}});
    const int asked = gateNumber(game);
    clickNamed(game, "gateDigit" + std::to_string(right ? asked : asked % 9 + 1));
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
