#include "render/GraphicsPainter.hpp"

#include <algorithm>
#include <cmath>

namespace fp::render {

namespace {

using runtime::GraphicsCommand;
using Kind = GraphicsCommand::Kind;

void setColour(cairo_t* cr, std::uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                          (rgb & 0xFF) / 255.0, alpha);
}

void roundRect(cairo_t* cr, const double* v) {
    double x = v[0], y = v[1], w = v[2], h = v[3];
    double rx = std::clamp(v[4] / 2, 0.0, std::abs(w) / 2);
    double ry = std::clamp((v[5] < 0 ? v[4] : v[5]) / 2, 0.0, std::abs(h) / 2);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Quarter ellipses at the corners: unit arcs under a scale.
    auto corner = [&](double cx, double cy, double from) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, from, from + M_PI / 2);
        cairo_restore(cr);
    };
    cairo_new_sub_path(cr);
    corner(x + w - rx, y + ry, -M_PI / 2);
    corner(x + w - rx, y + h - ry, 0);
    corner(x + rx, y + h - ry, M_PI / 2);
    corner(x + rx, y + ry, M_PI);
    cairo_close_path(cr);
}

// Walks the commands, calling `flush(fillOn, fillColour, fillAlpha, line)` whenever the
// path built so far must be filled and/or stroked.
struct Replay {
    bool fill = false;
    std::uint32_t fillColour = 0;
    double fillAlpha = 1;
    const GraphicsCommand* line = nullptr;  // the current line style, or none

    template <typename Flush>
    void run(cairo_t* cr, const runtime::Graphics& g, Flush flush) {
        cairo_new_path(cr);
        for (const GraphicsCommand& c : g.commands()) {
            switch (c.kind) {
                case Kind::LineStyle:
                    flush(*this);
                    line = std::isnan(c.v[0]) ? nullptr : &c;
                    break;
                case Kind::BeginFill:
                    flush(*this);
                    fill = true;
                    fillColour = c.color;
                    fillAlpha = c.alpha;
                    break;
                case Kind::EndFill:
                    flush(*this);
                    fill = false;
                    break;
                case Kind::MoveTo:
                    cairo_move_to(cr, c.v[0], c.v[1]);
                    break;
                case Kind::LineTo:
                    if (!cairo_has_current_point(cr)) cairo_move_to(cr, 0, 0);
                    cairo_line_to(cr, c.v[0], c.v[1]);
                    break;
                case Kind::Rect:
                    cairo_rectangle(cr, c.v[0], c.v[1], c.v[2], c.v[3]);
                    break;
                case Kind::RoundRect:
                    roundRect(cr, c.v);
                    break;
                case Kind::Circle:
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, c.v[0], c.v[1], std::abs(c.v[2]), 0, 2 * M_PI);
                    cairo_close_path(cr);
                    break;
            }
        }
        flush(*this);
    }
};

void lineSetup(cairo_t* cr, const GraphicsCommand& line) {
    double width = line.v[0];
    if (width <= 0) {
        // A hairline: one device pixel whatever the scale.
        double dx = 1, dy = 0;
        cairo_device_to_user_distance(cr, &dx, &dy);
        width = std::hypot(dx, dy);
    }
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

}  // namespace

void GraphicsPainter::paint(cairo_t* cr, const runtime::Graphics& g, double alpha) {
    if (g.empty() || !(alpha > 0)) return;
    Replay replay;
    replay.run(cr, g, [&](const Replay& r) {
        if (r.fill) {
            setColour(cr, r.fillColour, r.fillAlpha * alpha);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill_preserve(cr);
        }
        if (r.line) {
            setColour(cr, r.line->color, r.line->alpha * alpha);
            lineSetup(cr, *r.line);
            cairo_stroke_preserve(cr);
        }
        cairo_new_path(cr);
    });
}

bool GraphicsPainter::hits(const runtime::Graphics& g, runtime::Point p) {
    if (g.empty()) return false;
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    bool hit = false;
    Replay replay;
    replay.run(cr, g, [&](const Replay& r) {
        if (!hit && r.fill) {
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            hit = cairo_in_fill(cr, p.x, p.y);
        }
        if (!hit && r.line) {
            lineSetup(cr, *r.line);
            hit = cairo_in_stroke(cr, p.x, p.y);
        }
        cairo_new_path(cr);
    });
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return hit;
}

}  // namespace fp::render
