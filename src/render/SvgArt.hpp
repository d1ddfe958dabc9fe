#pragma once
// One SVG drawing, parsed once. Its top-left corner is the graphic's (0,0) and it covers
// width() x height() units. UI thread only (librsvg handles are not shared across threads).

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace fp::render {

class SvgArt {
public:
    // Parses the file. Throws ArtworkError naming the file when it is missing, unreadable,
    // not SVG, or has no positive size.
    static std::shared_ptr<SvgArt> load(const std::filesystem::path& file);
    // Parses SVG text; `name` is what errors and cache keys call it.
    static std::shared_ptr<SvgArt> fromText(std::string_view text, std::string name);

    ~SvgArt();
    SvgArt(const SvgArt&) = delete;
    SvgArt& operator=(const SvgArt&) = delete;

    const std::string& name() const { return name_; }
    double width() const { return width_; }
    double height() const { return height_; }

    // Draws the whole drawing at the context's current transform, one SVG unit per user unit.
    void draw(cairo_t* cr) const;

    struct Handle;
    struct Key {};  // only this class makes drawings
    SvgArt(Key, std::string name, std::unique_ptr<Handle> handle, double width, double height);

private:
    static std::shared_ptr<SvgArt> parse(const std::string& data, std::string name);

    std::string name_;
    std::unique_ptr<Handle> handle_;
    double width_;
    double height_;
};

}  // namespace fp::render
