#include <array>
#include <cstring>
#include <vector>

#include "platform/picture/DecodeBudget.hpp"
#include "platform/picture/PictureFormats.hpp"
#include "platform/picture/PictureShrinker.hpp"

// The first frame of a GIF, read here rather than by SDL2_image, whose reader frees memory
// it never allocated on a frame that reaches past the logical screen (found by fuzzing).
// Every read is checked against the bytes; the work is linear in them.

namespace fp::platform {

namespace {

constexpr int kMaxCodes = 4096;

class Bytes {
public:
    explicit Bytes(const PictureBytes& b) : b_(b) {}
    bool has(std::size_t n) const { return n <= b_.size() - at_; }
    std::uint8_t byte() { return b_[at_++]; }
    unsigned le16() {
        const unsigned v = b_[at_] | (b_[at_ + 1] << 8);
        at_ += 2;
        return v;
    }
    const std::uint8_t* take(std::size_t n) {
        const std::uint8_t* p = b_.data() + at_;
        at_ += n;
        return p;
    }
    // Appends a run of sub-blocks to `out`.
    bool readBlocks(std::vector<std::uint8_t>& out) {
        while (has(1)) {
            const std::size_t n = byte();
            if (n == 0) return true;
            if (!has(n)) return false;
            const std::uint8_t* p = take(n);
            out.insert(out.end(), p, p + n);
        }
        return false;
    }

private:
    const PictureBytes& b_;
    std::size_t at_ = 0;
};

struct Palette {
    std::array<std::uint32_t, 256> colours{};
    int size = 0;
};

bool readPalette(Bytes& in, int size, Palette& palette) {
    if (!in.has(std::size_t(size) * 3)) return false;
    for (int i = 0; i < size; ++i) {
        const std::uint8_t* c = in.take(3);
        palette.colours[i] = premultiplied(c[0], c[1], c[2], 255);
    }
    palette.size = size;
    return true;
}

// Decodes the LZW codes of one frame into `indices` (w x h); pixels the data never reaches
// stay 0. False when the budget runs out.
bool decodeLzw(const std::vector<std::uint8_t>& data, int minCodeSize,
               std::vector<std::uint8_t>& indices, const DecodeBudget& budget) {
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    std::array<std::uint16_t, kMaxCodes> prefix{};
    std::array<std::uint8_t, kMaxCodes> suffix{};
    std::array<std::uint8_t, kMaxCodes> stack{};
    for (int i = 0; i < clear; ++i) suffix[i] = static_cast<std::uint8_t>(i);
    int codeSize = minCodeSize + 1;
    int next = end + 1;
    int previous = -1;
    std::uint8_t first = 0;
    std::uint32_t bits = 0;
    int bitCount = 0;
    std::size_t out = 0;
    std::size_t codes = 0;
    for (std::size_t at = 0; out < indices.size();) {
        while (bitCount < codeSize && at < data.size()) {
            bits |= std::uint32_t(data[at++]) << bitCount;
            bitCount += 8;
        }
        if (bitCount < codeSize) break;
        int code = int(bits & ((1u << codeSize) - 1));
        bits >>= codeSize;
        bitCount -= codeSize;
        if ((++codes & 0xFFFF) == 0 && budget.spent()) return false;
        if (code == clear) {
            codeSize = minCodeSize + 1;
            next = end + 1;
            previous = -1;
            continue;
        }
        if (code == end) break;
        int depth = 0;
        int walk = code;
        if (previous < 0) {
            if (code >= clear) break;  // a stream must start with a plain colour
        } else if (code > next || (code == next && next >= kMaxCodes)) {
            break;  // a code not yet defined: damaged data
        } else if (code == next) {
            stack[depth++] = first;  // the one code defined by its own first colour
            walk = previous;
        }
        while (walk >= clear && depth < kMaxCodes) {
            stack[depth++] = suffix[walk];
            walk = prefix[walk];
        }
        if (depth >= kMaxCodes) break;
        first = static_cast<std::uint8_t>(walk);
        stack[depth++] = first;
        while (depth > 0 && out < indices.size()) indices[out++] = stack[--depth];
        if (previous >= 0 && next < kMaxCodes) {
            prefix[next] = static_cast<std::uint16_t>(previous);
            suffix[next] = first;
            ++next;
            if (next == (1 << codeSize) && codeSize < 12) ++codeSize;
        }
        previous = code;
    }
    return true;
}

}  // namespace

std::shared_ptr<runtime::BitmapData> decodeGif(const PictureBytes& bytes,
                                               const DecodeBounds& bounds) {
    const DecodeBudget budget(bounds);
    Bytes in(bytes);
    if (!in.has(13)) return nullptr;
    in.take(6);  // signature and version, checked by the caller
    in.le16();   // the logical screen is not needed: the frame is the picture
    in.le16();
    const std::uint8_t flags = in.byte();
    in.take(2);
    Palette global;
    if ((flags & 0x80) && !readPalette(in, 2 << (flags & 7), global)) return nullptr;
    int transparent = -1;
    while (in.has(1)) {
        const std::uint8_t kind = in.byte();
        if (kind == 0x3B) return nullptr;  // trailer before any frame
        if (kind == 0x21) {
            if (!in.has(1)) return nullptr;
            const std::uint8_t label = in.byte();
            std::vector<std::uint8_t> extension;
            if (!in.readBlocks(extension)) return nullptr;
            // A graphic control: packed flags, delay (2 bytes), transparent colour index.
            if (label == 0xF9 && extension.size() >= 4)
                transparent = (extension[0] & 1) ? extension[3] : -1;
            continue;
        }
        if (kind != 0x2C || !in.has(9)) return nullptr;
        in.le16();  // the frame's place on the screen does not matter either
        in.le16();
        const int w = static_cast<int>(in.le16());
        const int h = static_cast<int>(in.le16());
        const std::uint8_t frameFlags = in.byte();
        if (w < 1 || h < 1 || w > bounds.maxSourceSide || h > bounds.maxSourceSide) return nullptr;
        Palette local;
        if ((frameFlags & 0x80) && !readPalette(in, 2 << (frameFlags & 7), local)) return nullptr;
        const Palette& palette = (frameFlags & 0x80) ? local : global;
        if (palette.size == 0 || !in.has(1)) return nullptr;
        const int minCodeSize = in.byte();
        if (minCodeSize < 2 || minCodeSize > 8) return nullptr;
        std::vector<std::uint8_t> data;
        if (!in.readBlocks(data)) return nullptr;
        std::vector<std::uint8_t> indices(std::size_t(w) * h);
        if (!decodeLzw(data, minCodeSize, indices, budget)) return nullptr;

        std::vector<int> rowOf(static_cast<std::size_t>(h));  // output row -> decoded row
        if (frameFlags & 0x40) {
            int decoded = 0;
            for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
                for (int y = start; y < h; y += step) rowOf[y] = decoded++;
        } else {
            for (int y = 0; y < h; ++y) rowOf[y] = y;
        }
        PictureShrinker shrinker(w, h, bounds.maxWidth, bounds.maxHeight);
        std::vector<std::uint32_t> row(static_cast<std::size_t>(w));
        for (int y = 0; y < h; ++y) {
            if (budget.spent()) return nullptr;
            const std::uint8_t* src = &indices[std::size_t(rowOf[y]) * w];
            for (int x = 0; x < w; ++x) {
                const int i = src[x];
                row[x] = (i == transparent || i >= palette.size) ? 0 : palette.colours[i];
            }
            shrinker.addRow(row.data());
        }
        return shrinker.finish();
    }
    return nullptr;
}

}  // namespace fp::platform
