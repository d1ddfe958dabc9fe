#pragma once
// One SVG drawing, parsed once. Its top-left corner is the graphic's (0,0) and it covers
// width() x height() units. A drawing may be deferred: its file is read and parsed when it
// is first needed, so a start need not parse drawings nobody shows yet. UI thread only
// (librsvg handles are not shared across threads).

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
    // The drawing of `file`, read and parsed when first needed: by parse(), or by width(),
    // height() or draw(). If it cannot be read or parsed then, it is empty (0 x 0, draws
    // nothing) and parse() throws why.
    static std::shared_ptr<SvgArt> deferred(const std::filesystem::path& file);

    ~SvgArt();
    SvgArt(const SvgArt&) = delete;
    SvgArt& operator=(const SvgArt&) = delete;

    // Reads and parses a deferred drawing now, if that is not done yet. Throws ArtworkError
    // naming the file, as load() does, every time it is asked of a drawing that failed.
    void parse() const;
    // Whether the drawing was read (or found broken) already.
    bool parsed() const { return state_ != State::Waiting; }

    const std::string& name() const { return name_; }
    double width() const;
    double height() const;

    // Draws the whole drawing at the context's current transform, one SVG unit per user unit.
    void draw(cairo_t* cr) const;

    struct Handle;
    struct Key {};  // only this class makes drawings
    SvgArt(Key, std::string name);

private:
    enum class State { Waiting, Ready, Broken };
    // Parses `data` into this drawing; throws ArtworkError.
    void parseText(const std::string& data) const;
    // Parses a waiting drawing, keeping a failure for parse() to report.
    void settle() const;

    std::string name_;
    mutable State state_ = State::Waiting;
    mutable std::unique_ptr<Handle> handle_;
    mutable double width_ = 0;
    mutable double height_ = 0;
    mutable std::string fault_;
};

}  // namespace fp::render
