// The desktop's drawing of what the browser's canvas is compared on (CanvasCases.hpp), with
// the game's own render code: every SVG drawing of the assets at each device profile's
// stretch as the art cache rasterises it, the vector shapes, the text, the stamped reveal
// masks (and the parts they say they changed), a bitmap blitted, and the frames' stage
// (FrameCases.hpp) in its last state drawn whole. Writes one PNG a case and
// index.json naming them.
//   canvas-references ASSETS_DIR OUT_DIR
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "CanvasCases.hpp"
#include "FrameCases.hpp"
#include "render/ArtCache.hpp"
#include "render/GraphicsPainter.hpp"
#include "render/Image.hpp"
#include "render/Png.hpp"
#include "render/RasterSteps.hpp"
#include "render/Renderer.hpp"
#include "render/StampedMask.hpp"
#include "render/SvgArt.hpp"
#include "render/TextGraphic.hpp"

namespace fs = std::filesystem;
using namespace fp;
using nlohmann::json;

namespace {

void write(const fs::path& file, const render::Image& image) {
    fs::create_directories(file.parent_path());
    const auto bytes = render::encodePng(image);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// An image of `width` x `height` units at the shown profile's stretch, drawn by `draw`.
template <class Draw>
render::Image drawn(double width, double height, Draw draw) {
    const double sx = canvascases::kShown.scaleX(), sy = canvascases::kShown.scaleY();
    render::Image image(static_cast<int>(std::ceil(width * sx)),
                        static_cast<int>(std::ceil(height * sy)));
    cairo_t* cr = cairo_create(image.surface());
    cairo_scale(cr, sx, sy);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(image.surface());
    return image;
}

json art(const fs::path& assets, const fs::path& out) {
    json list = json::array();
    std::vector<fs::path> drawings;
    for (const auto& entry : fs::recursive_directory_iterator(assets / "art"))
        if (entry.path().extension() == ".svg") drawings.push_back(entry.path());
    std::sort(drawings.begin(), drawings.end());
    for (const canvascases::Profile& profile : canvascases::kProfiles) {
        render::ArtCache cache;
        cache.setBaseScale(profile.scaleX(), profile.scaleY());
        for (const fs::path& file : drawings) {
            const std::string relative = fs::relative(file, assets).generic_string();
            const auto svg = render::SvgArt::load(file);
            const render::ArtCache::Raster r =
                cache.raster(svg, profile.scaleX(), profile.scaleY());
            if (!r.image) continue;
            const std::string name = "art/" + std::string(profile.name) + "/" + relative + ".png";
            write(out / name, *r.image);
            list.push_back({{"file", name},
                            {"drawing", "/assets/" + relative},
                            {"profile", profile.name},
                            {"scaleX", r.scaleX},
                            {"scaleY", r.scaleY}});
            cache.clear();
        }
    }
    return list;
}

json shapes(const fs::path& out) {
    json list = json::array();
    for (std::size_t i = 0; i < canvascases::kShapes.size(); ++i) {
        const auto& shape = canvascases::kShapes[i];
        runtime::Graphics g;
        shape.draw(g);
        const std::string name = "shapes/" + std::string(shape.name) + ".png";
        write(out / name, drawn(shape.width, shape.height,
                                [&](cairo_t* cr) { render::GraphicsPainter::paint(cr, g, 1); }));
        list.push_back({{"file", name}, {"case", i}});
    }
    return list;
}

json texts(const fs::path& out) {
    json list = json::array();
    render::ArtCache cache;
    for (std::size_t i = 0; i < canvascases::kTexts.size(); ++i) {
        const auto& t = canvascases::kTexts[i];
        render::TextGraphic text(std::string(t.text), t.style.size, t.style.rgb);
        text.setBold(t.style.bold);
        text.setWrapWidth(t.style.wrapWidth);
        text.setCentred(t.style.centred);
        const std::string name = "text/" + std::string(t.name) + ".png";
        write(out / name, drawn(t.width, t.height, [&](cairo_t* cr) {
                  cairo_translate(cr, canvascases::kTextMargin, canvascases::kTextMargin);
                  text.draw(cr, cache, 1);
              }));
        const runtime::Rect box = text.contentBounds();
        list.push_back({{"file", name}, {"case", i}, {"width", box.width}, {"height", box.height}});
    }
    return list;
}

json reveals(const fs::path& assets, const fs::path& out) {
    json list = json::array();
    const double sx = canvascases::kShown.scaleX(), sy = canvascases::kShown.scaleY();
    for (std::size_t i = 0; i < canvascases::kReveals.size(); ++i) {
        const auto& reveal = canvascases::kReveals[i];
        const auto svg = render::SvgArt::load(assets / reveal.drawing);
        render::StampedMask mask(svg->width(), svg->height(), sx, sy);
        json changed = json::array();
        const auto note = [&](const runtime::Rect& r) {
            changed.push_back({r.x, r.y, r.width, r.height});
        };
        for (const auto& s : reveal.segments) note(mask.stampSegment(s.from, s.to, s.width));
        for (const double fill : reveal.fills) {
            runtime::Rect parts[render::StampedMask::kFillParts];
            const std::size_t count = mask.fillFrom(reveal.fillCentre, fill, parts);
            for (std::size_t k = 0; k < count; ++k) note(parts[k]);
        }
        render::ArtCache cache;
        cache.setBaseScale(sx, sy);
        const render::ArtCache::Raster r = cache.raster(svg, sx, sy);
        render::Image image(r.image->width(), r.image->height());
        cairo_t* cr = cairo_create(image.surface());
        cairo_set_source_surface(cr, r.image->surface(), 0, 0);
        cairo_mask_surface(cr, mask.surface(), 0, 0);
        cairo_destroy(cr);
        cairo_surface_flush(image.surface());
        const std::string name = "reveal/" + std::string(reveal.name) + ".png";
        write(out / name, image);
        list.push_back({{"file", name}, {"case", i}, {"changed", changed}});
    }
    return list;
}

json bitmaps(const fs::path& out) {
    json list = json::array();
    const runtime::BitmapData bitmap = canvascases::bitmap();
    cairo_surface_t* source =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap.width(), bitmap.height());
    const int stride = cairo_image_surface_get_stride(source);
    unsigned char* data = cairo_image_surface_get_data(source);
    for (int y = 0; y < bitmap.height(); ++y)
        std::memcpy(data + y * stride, bitmap.pixels().data() + y * bitmap.width(),
                    bitmap.width() * 4u);
    cairo_surface_mark_dirty(source);
    for (std::size_t i = 0; i < canvascases::kBitmapShown.size(); ++i) {
        const auto& shown = canvascases::kBitmapShown[i];
        render::Image image(canvascases::kBitmapBoxWidth, canvascases::kBitmapBoxHeight);
        cairo_t* cr = cairo_create(image.surface());
        cairo_matrix_t m;
        cairo_matrix_init(&m, shown.a, 0, 0, shown.d, shown.tx, shown.ty);
        cairo_set_matrix(cr, &m);
        render::RasterSteps::blit(cr, source, 1, 1, false, 1);
        cairo_destroy(cr);
        cairo_surface_flush(image.surface());
        const std::string name = "bitmap/" + std::string(shown.name) + ".png";
        write(out / name, image);
        list.push_back({{"file", name}, {"case", i}});
    }
    cairo_surface_destroy(source);
    return list;
}

json frames(const fs::path& out) {
    render::TextMaker::install(std::make_shared<render::TextGraphicMaker>());
    framecases::Scene scene = framecases::build();
    for (int step = 0; step < framecases::kSteps; ++step) framecases::change(scene, step);
    render::Image image(framecases::kWidth, framecases::kHeight);
    render::Renderer().drawWhole(*scene.stage, image.surface());
    write(out / "frames/last.png", image);
    return json::array(
        {{{"file", "frames/last.png"}, {"width", framecases::kWidth}, {"height", framecases::kHeight}}});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: canvas-references ASSETS_DIR OUT_DIR\n");
        return 2;
    }
    const fs::path assets = argv[1], out = argv[2];
    try {
        const json index = {{"art", art(assets, out)},
                            {"shapes", shapes(out)},
                            {"text", texts(out)},
                            {"reveal", reveals(assets, out)},
                            {"bitmap", bitmaps(out)},
                            {"frames", frames(out)}};
        std::ofstream(out / "index.json") << index.dump(1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "canvas-references: %s\n", e.what());
        return 1;
    }
    return 0;
}
