#pragma once
// A block of pixels, row by row from the top left, each 0xAARRGGBB with the colour
// premultiplied by alpha (cairo's ARGB32 layout). Sizes are capped so outside input cannot
// ask for absurd buffers; a refused size gives an empty (0 by 0) buffer.
//
// A deferred bitmap knows its size at once and gets its pixels later: the first access to
// them, on whichever thread, runs its fill (others wait for it), so a slow drawing can be
// handed to a worker. Copying one fills it first; size and emptiness never wait. Its rows
// can also be read a band at a time, straight from the fill, without ever holding them all.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace fp::runtime {

class BitmapData {
public:
    static constexpr int kMaxSide = 8192;

    BitmapData() = default;
    BitmapData(int width, int height, std::uint32_t fill = 0);
    BitmapData(int width, int height, std::vector<std::uint32_t> pixels);
    BitmapData(const BitmapData& other);
    BitmapData& operator=(const BitmapData& other);
    BitmapData(BitmapData&&) noexcept = default;
    BitmapData& operator=(BitmapData&&) noexcept = default;

    // Writes rows [top, top + rows) of the bitmap, `width` pixels each, into `pixels` (all
    // 0 until then).
    using Fill = std::function<void(std::uint32_t* pixels, int width, int top, int rows)>;
    // A bitmap whose pixels `fill` writes when they are first needed. It may run on another
    // thread than this one, and more than once for bands of rows, so it must use only what
    // nobody changes meanwhile. A refused size gives an empty bitmap and `fill` never runs.
    static std::shared_ptr<BitmapData> deferred(int width, int height, Fill fill);
    // Runs a deferred fill now if it has not run yet; nothing for other bitmaps. Any thread.
    void resolve() const;
    // Puts rows [top, top + rows) into `into` (rows x width pixels): a deferred bitmap's not
    // yet filled come from its fill, for these rows only, and are not kept. Rows outside the
    // bitmap are left alone; rows missing from pixels cut short are 0. Any thread.
    void copyRows(int top, int rows, std::uint32_t* into) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // One pixel for each place (a deferred bitmap will have them); writing through pixels()
    // can break that. Never waits for a deferred fill.
    bool hasAllPixels() const {
        return deferred_ || pixels_.size() == static_cast<std::size_t>(width_) * height_;
    }
    const std::vector<std::uint32_t>& pixels() const {
        resolve();
        return pixels_;
    }
    // Write access; call touch() afterwards so viewers know to redraw.
    std::vector<std::uint32_t>& pixels() {
        resolve();
        return pixels_;
    }
    std::uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t argb);
    void touch() { ++version_; }
    std::uint64_t version() const { return version_; }

private:
    struct Deferred {
        std::once_flag once;
        std::mutex filling;  // one fill at a time, whole or a band
        Fill fill;
    };

    int width_ = 0, height_ = 0;
    mutable std::vector<std::uint32_t> pixels_;
    std::uint64_t version_ = 0;
    std::shared_ptr<Deferred> deferred_;  // set at creation only, never shared by copies
};

}  // namespace fp::runtime
