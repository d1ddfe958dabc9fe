#pragma once
// A promotion set-up on a local server for end-to-end tests: a remote configuration file
// naming a mini-game link and a catalogue of one game whose icon the server serves.
#include <cairo.h>

#include <fstream>
#include <string>

#include "Harness.hpp"
#include "gamekit/modules/support/LocalHttpServer.hpp"
#include "render/Image.hpp"
#include "render/Png.hpp"

namespace fp::e2e {

// A PNG of w x h in one blue.
inline std::string pngBytes(int w, int h) {
    render::Image image(w, h);
    cairo_t* cr = cairo_create(image.surface());
    cairo_set_source_rgb(cr, 0.2, 0.6, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(image.surface());
    auto bytes = render::encodePng(image);
    return std::string(bytes.begin(), bytes.end());
}

// Routes the icon and the catalogue on `server` and writes `config`/remote.json, which
// --remote-config then names.
inline void servePromotion(test::LocalHttpServer& server, const TempDir& config) {
    server.route("/icon.png", {pngBytes(120, 120), "image/png"});
    server.route("/catalogue", {R"({"games":[{"url":"https://promoted.example/","icon":")" +
                                    server.url("/icon.png") + R"("}]})",
                                "application/json"});
    std::ofstream(config.path() / "remote.json")
        << R"({"mgLink":"https://mini.example/play","adData":")" + server.url("/catalogue") + "\"}";
}

}  // namespace fp::e2e
