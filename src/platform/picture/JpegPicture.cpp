#include <csetjmp>
#include <cstdio>
#include <optional>

#include <jpeglib.h>

#include "platform/picture/DecodeBudget.hpp"
#include "platform/picture/PictureFormats.hpp"
#include "platform/picture/PictureShrinker.hpp"

namespace fp::platform {

namespace {

// Progressive pictures keep every coefficient in memory; beyond this they are refused.
constexpr long kMaxDecoderMemory = 64L << 20;
// A picture of thousands of tiny scans costs work out of all proportion to its bytes.
constexpr int kMaxScans = 200;

struct Failure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

struct Progress {
    jpeg_progress_mgr manager;
    const DecodeBudget* budget;
};

[[noreturn]] void fail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<Failure*>(info->err)->jump, 1);
}
void ignoreMessage(j_common_ptr) {}

// libjpeg calls this during the long parts of a decode (progressive pictures are read whole
// in jpeg_start_decompress); it ends the decode once the budget is spent.
void checkProgress(j_common_ptr info) {
    auto* progress = reinterpret_cast<Progress*>(info->progress);
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (progress->budget->spent() || decompress->input_scan_number > kMaxScans) fail(info);
}

// Everything kept across libjpeg's longjmp lives here, outside the jumping frame.
struct JpegRead {
    explicit JpegRead(const DecodeBounds& b) : bounds(&b), budget(b) {}

    jpeg_decompress_struct info{};
    Failure failure{};
    Progress progress{};
    const DecodeBounds* bounds;
    DecodeBudget budget;
    std::vector<JSAMPLE> rgb;
    std::vector<std::uint32_t> argb;
    std::optional<PictureShrinker> shrinker;
};

// The largest libjpeg scale-down (1/1 to 1/8) that still gives at least the wanted size, so
// the shrinker finishes the job from a picture a fraction of the declared one.
unsigned scaleDenominator(unsigned width, unsigned height, const DecodeBounds& bounds) {
    unsigned denominator = 1;
    while (denominator < 8 && width / (denominator * 2) >= unsigned(bounds.maxWidth) &&
           height / (denominator * 2) >= unsigned(bounds.maxHeight)) {
        denominator *= 2;
    }
    return denominator;
}

bool readRows(JpegRead& r) {
    if (setjmp(r.failure.jump)) return false;
    jpeg_read_header(&r.info, TRUE);
    const int maxSide = r.bounds->maxSourceSide;
    if (r.info.image_width > unsigned(maxSide) || r.info.image_height > unsigned(maxSide))
        return false;
    r.info.out_color_space = JCS_RGB;
    r.info.scale_num = 1;
    r.info.scale_denom = scaleDenominator(r.info.image_width, r.info.image_height, *r.bounds);
    jpeg_start_decompress(&r.info);
    if (r.info.output_components != 3) return false;
    const auto width = static_cast<int>(r.info.output_width);
    const auto height = static_cast<int>(r.info.output_height);
    r.shrinker.emplace(width, height, r.bounds->maxWidth, r.bounds->maxHeight);
    r.rgb.resize(std::size_t(width) * 3);
    r.argb.resize(std::size_t(width));
    while (r.info.output_scanline < r.info.output_height) {
        if (r.budget.spent()) return false;
        JSAMPROW row = r.rgb.data();
        if (jpeg_read_scanlines(&r.info, &row, 1) != 1) return false;
        for (int x = 0; x < width; ++x) {
            const JSAMPLE* p = &r.rgb[std::size_t(x) * 3];
            r.argb[x] = premultiplied(p[0], p[1], p[2], 255);
        }
        r.shrinker->addRow(r.argb.data());
    }
    return true;
}

}  // namespace

std::shared_ptr<runtime::BitmapData> decodeJpeg(const PictureBytes& bytes,
                                                const DecodeBounds& bounds) {
    if (bytes.empty() || bytes.size() > 0xFFFFFFFFu) return nullptr;
    JpegRead r(bounds);
    r.info.err = jpeg_std_error(&r.failure.manager);
    r.failure.manager.error_exit = fail;
    r.failure.manager.output_message = ignoreMessage;
    if (setjmp(r.failure.jump)) {
        jpeg_destroy_decompress(&r.info);
        return nullptr;
    }
    jpeg_create_decompress(&r.info);
    r.info.mem->max_memory_to_use = kMaxDecoderMemory;
    r.progress.manager.progress_monitor = checkProgress;
    r.progress.budget = &r.budget;
    r.info.progress = &r.progress.manager;
    jpeg_mem_src(&r.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    const bool read = readRows(r);
    jpeg_destroy_decompress(&r.info);
    return read ? r.shrinker->finish() : nullptr;
}

}  // namespace fp::platform
