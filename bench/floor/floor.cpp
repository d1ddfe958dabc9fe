// The floor: the least a frame of this kind can cost with the game's libraries and present
// path, and nothing else. An SDL2 window surface (framebuffer acceleration off) drawn by
// cairo; the game's own painting-stage background and 20 of its sprite SVGs, rasterised
// once by librsvg at the window's scale; a 200-point brush stroke stamped segment by segment
// into a paint layer. The game's figures are reported as ratios to these.
//
//   floor MODE [--size WxH] [--assets DIR] [--seconds S]
//   full         each stroke frame redraws and presents the whole window
//   dirty        each stroke frame redraws and presents the 64 x 64 pixels around the brush
//   pulse        a 280 x 280 square redrawn at 30 Hz for S seconds (an idle screen's pulse)
//   first-frame  draws the first frame, then waits for input until closed
//
// Every mode but first-frame prints one JSON line of figures and exits.
#include <SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kDesignW = 1024, kDesignH = 768;
constexpr int kStrokePoints = 200;
constexpr int kDirtySide = 64;
constexpr int kPulseSide = 280;
constexpr int kSprites = 20;

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double wallMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

long residentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "floor: %s\n", why.c_str());
    std::exit(1);
}

// One SVG rasterised once at (sx, sy).
struct Raster {
    cairo_surface_t* surface = nullptr;
    double x = 0, y = 0;  // where it sits, in window pixels
};

Raster rasterise(const std::filesystem::path& file, double sx, double sy) {
    GError* error = nullptr;
    RsvgHandle* svg = rsvg_handle_new_from_file(file.c_str(), &error);
    if (!svg) fail(file.string() + ": " + (error ? error->message : "unreadable"));
    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(svg, &w, &h)) w = h = 100;
    Raster r;
    r.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, int(std::ceil(w * sx))),
                                           std::max(1, int(std::ceil(h * sy))));
    cairo_t* cr = cairo_create(r.surface);
    cairo_scale(cr, sx, sy);
    RsvgRectangle viewport{0, 0, w, h};
    rsvg_handle_render_document(svg, cr, &viewport, nullptr);
    cairo_destroy(cr);
    g_object_unref(svg);
    return r;
}

struct Scene {
    int w, h;
    Raster background;
    std::vector<Raster> sprites;
    cairo_surface_t* paint = nullptr;  // the brush's layer, stamped into
    double brushWidth;

    Scene(const std::filesystem::path& assets, int width, int height) : w(width), h(height) {
        const double sx = w / kDesignW, sy = h / kDesignH;
        const auto folder = assets / "art" / "stage";
        background = rasterise(folder / "background.svg", sx, sy);
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.path().extension() == ".svg" && e.path().filename() != "background.svg")
                files.push_back(e.path());
        std::sort(files.begin(), files.end());
        if (files.size() < kSprites) fail("fewer than 20 sprites in " + folder.string());
        for (int i = 0; i < kSprites; ++i) {
            Raster r = rasterise(files[i], sx, sy);
            r.x = (60 + (i % 5) * 200) * sx;
            r.y = (60 + (i / 5) * 170) * sy;
            sprites.push_back(r);
        }
        paint = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        brushWidth = 40 * sx;
    }

    // Composites everything inside the context's clip.
    void draw(cairo_t* cr) const {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, background.surface, 0, 0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        for (const Raster& s : sprites) {
            cairo_set_source_surface(cr, s.surface, std::round(s.x), std::round(s.y));
            cairo_paint(cr);
        }
        cairo_set_source_surface(cr, paint, 0, 0);
        cairo_paint(cr);
    }

    // The brush's point k of the stroke: a wave across the middle of the screen.
    std::pair<double, double> point(int k) const {
        double t = double(k) / (kStrokePoints - 1);
        return {w * (0.2 + 0.6 * t), h * (0.5 + 0.15 * std::sin(t * 6 * M_PI))};
    }

    // Stamps the segment from point k-1 to point k into the paint layer.
    void stamp(int k) {
        cairo_t* cr = cairo_create(paint);
        cairo_set_source_rgba(cr, 1.0, 0.55, 0.26, 1.0);
        cairo_set_line_width(cr, brushWidth);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        auto [x0, y0] = point(std::max(0, k - 1));
        auto [x1, y1] = point(k);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_stroke(cr);
        cairo_destroy(cr);
    }
};

class Window {
public:
    Window(int w, int h) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) fail(std::string("no video: ") + SDL_GetError());
        window_ = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_SHOWN);
        if (!window_) fail(std::string("no window: ") + SDL_GetError());
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        if (!s || s->format->BytesPerPixel != 4) fail("no 32-bit window surface");
        surface_ = cairo_image_surface_create_for_data(static_cast<unsigned char*>(s->pixels),
                                                       CAIRO_FORMAT_RGB24, s->w, s->h, s->pitch);
        cr_ = cairo_create(surface_);
    }
    ~Window() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    cairo_t* context() { return cr_; }

    void present(int x, int y, int w, int h) {
        cairo_surface_flush(surface_);
        SDL_Rect r{x, y, w, h};
        SDL_UpdateWindowSurfaceRects(window_, &r, 1);
    }

    // False once the window was asked to close.
    bool pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) return false;
        return true;
    }

private:
    SDL_Window* window_ = nullptr;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

void clipTo(cairo_t* cr, int x, int y, int w, int h) {
    cairo_reset_clip(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
}

void stroke(Scene& scene, Window& window, bool full) {
    cairo_t* cr = window.context();
    const double start = cpuMs();
    for (int k = 0; k < kStrokePoints; ++k) {
        window.pump();
        scene.stamp(k);
        if (full) {
            cairo_reset_clip(cr);
            scene.draw(cr);
            window.present(0, 0, scene.w, scene.h);
        } else {
            auto [px, py] = scene.point(k);
            int x = std::clamp(int(px) - kDirtySide / 2, 0, scene.w - kDirtySide);
            int y = std::clamp(int(py) - kDirtySide / 2, 0, scene.h - kDirtySide);
            clipTo(cr, x, y, kDirtySide, kDirtySide);
            scene.draw(cr);
            window.present(x, y, kDirtySide, kDirtySide);
        }
    }
    const double perFrame = (cpuMs() - start) / kStrokePoints;
    std::printf("{\"mode\":\"%s\",\"width\":%d,\"height\":%d,\"frames\":%d,"
                "\"cpu_ms_per_frame\":%.4f,\"rss_kb\":%ld}\n",
                full ? "full" : "dirty", scene.w, scene.h, kStrokePoints, perFrame, residentKb());
}

// A square in the middle breathes (a sprite scaled from its raster) at 30 Hz.
void pulse(Scene& scene, Window& window, double seconds) {
    cairo_t* cr = window.context();
    const int x = (scene.w - kPulseSide) / 2, y = (scene.h - kPulseSide) / 2;
    const Raster& sprite = scene.sprites[0];
    const double startCpu = cpuMs(), startWall = wallMs();
    double next = startWall;
    for (int frame = 0; wallMs() - startWall < seconds * 1000; ++frame) {
        if (!window.pump()) break;
        clipTo(cr, x, y, kPulseSide, kPulseSide);
        scene.draw(cr);
        const double s = 1.0 + 0.05 * std::sin(frame * 0.2);
        cairo_save(cr);
        cairo_translate(cr, scene.w / 2.0, scene.h / 2.0);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, sprite.surface, -cairo_image_surface_get_width(sprite.surface) / 2.0,
                                 -cairo_image_surface_get_height(sprite.surface) / 2.0);
        cairo_paint(cr);
        cairo_restore(cr);
        window.present(x, y, kPulseSide, kPulseSide);
        next += 1000.0 / 30;
        const double wait = next - wallMs();
        if (wait > 0) SDL_WaitEventTimeout(nullptr, int(std::ceil(wait)));
    }
    const double wall = wallMs() - startWall;
    std::printf("{\"mode\":\"pulse\",\"width\":%d,\"height\":%d,\"core_share\":%.5f,"
                "\"rss_kb\":%ld}\n",
                scene.w, scene.h, (cpuMs() - startCpu) / wall, residentKb());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) fail("usage: floor full|dirty|pulse|first-frame [--size WxH] [--assets DIR]");
    const std::string mode = argv[1];
    int w = int(kDesignW), h = int(kDesignH);
    double seconds = 3;
    std::filesystem::path assets = FP_ASSETS_DIR;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--size" && std::sscanf(value.c_str(), "%dx%d", &w, &h) == 2 && w > 64 && h > 64)
            continue;
        if (key == "--assets") {
            assets = value;
            continue;
        }
        if (key == "--seconds") {
            seconds = std::atof(value.c_str());
            continue;
        }
        fail("bad option " + key + " " + value);
    }
    Scene scene(assets, w, h);
    Window window(w, h);
    scene.draw(window.context());
    window.present(0, 0, w, h);
    if (mode == "first-frame") {
        while (window.pump()) SDL_WaitEventTimeout(nullptr, 100);
    } else if (mode == "full" || mode == "dirty") {
        stroke(scene, window, mode == "full");
    } else if (mode == "pulse") {
        pulse(scene, window, seconds);
    } else {
        fail("unknown mode " + mode);
    }
    return 0;
}
