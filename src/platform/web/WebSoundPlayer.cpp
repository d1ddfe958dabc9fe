#include "platform/web/WebSoundPlayer.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <system_error>

namespace fp::platform::web {
namespace {

// clang-format off
// One decoding per file, shared by every sound made from it; a play before the decoding is
// done sounds once it is.
EM_JS(void, fp_sound_play, (const char* file, int maxBytes), {
    const path = UTF8ToString(file);
    const audio = Module.fpAudio || (Module.fpAudio = { buffers: new Map() });
    if (!audio.context) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        audio.context = new Context();
    }
    const context = audio.context;
    let entry = audio.buffers.get(path);
    if (!entry) {
        entry = { buffer: null, failed: false, waiting: 0 };
        audio.buffers.set(path, entry);
        try {
            const bytes = FS.readFile(path);
            if (bytes.length > maxBytes) throw new Error("larger than " + maxBytes + " bytes");
            context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length))
                .then((buffer) => {
                    entry.buffer = buffer;
                    for (; entry.waiting > 0; entry.waiting--) Module.fpPlayBuffer(context, buffer);
                })
                .catch((e) => { entry.failed = true; console.warn("facepaint: " + path + ": " + e); });
        } catch (e) {
            entry.failed = true;
            console.warn("facepaint: " + path + ": " + e.message);
        }
    }
    if (entry.failed) return;
    if (!Module.fpPlayBuffer) {
        Module.fpPlayBuffer = (ctx, buffer) => {
            const source = ctx.createBufferSource();
            source.buffer = buffer;
            source.connect(ctx.destination);
            source.start();
        };
    }
    if (entry.buffer) Module.fpPlayBuffer(context, entry.buffer);
    else entry.waiting++;
});
// clang-format on

class WebSound final : public SoundPlayer::Sound {
public:
    WebSound(std::string name, std::string file) : name_(std::move(name)), file_(std::move(file)) {}
    void play() override { fp_sound_play(file_.c_str(), static_cast<int>(WebSoundPlayer::kMaxBytes)); }
    const std::string& assetName() const override { return name_; }

private:
    std::string name_;
    std::string file_;
};

bool plainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

}  // namespace

std::shared_ptr<SoundPlayer::Sound> WebSoundPlayer::create(std::string_view assetName) {
    std::error_code ec;
    const auto file = folder_ / (std::string(assetName) + ".wav");
    if (!plainName(assetName) || !std::filesystem::is_regular_file(file, ec))
        throw std::runtime_error("no sound asset \"" + std::string(assetName) + "\"");
    return std::make_shared<WebSound>(std::string(assetName), file.string());
}

}  // namespace fp::platform::web
