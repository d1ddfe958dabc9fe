// The sound device closed while quiet, opened again: how long the UI thread waits for the
// opening (input opens it ahead of a sound; on a touch screen the tap's own sound does), and
// from a play to its first samples reaching the device, with the device open and closed.
// Run with the audio driver in SDL_AUDIODRIVER (`make bench` leaves it to SDL).

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/MixerSoundPlayer.hpp"
#include "platform/SharedLibrary.hpp"
#include "runtime/Clock.hpp"

namespace {

using fp::platform::MixerSoundPlayer;
using Steady = std::chrono::steady_clock;

// The time the post-mix hook first sees a sample that is not silence.
std::atomic<bool> listening{false};
std::atomic<Steady::rep> heardAt{0};
void mixed(void*, std::uint8_t* stream, int len) {
    if (!listening) return;
    const auto* s = reinterpret_cast<const std::int16_t*>(stream);
    for (int i = 0; i < len / 2; ++i)
        if (s[i] != 0) {
            heardAt = Steady::now().time_since_epoch().count();
            listening = false;
            return;
        }
}

struct Player {
    MixerSoundPlayer player{FP_ASSETS_DIR "/sounds"};
    std::shared_ptr<fp::platform::SoundPlayer::Sound> click = player.create("ClickSound1_C");
    bool ready = false;
    Player() {
        fp::runtime::Clock::instance().useVirtual(0);
        player.open();
        auto library = fp::platform::SharedLibrary::open("libSDL2_mixer-2.0.so.0");
        auto setPostMix =
            library ? library->function<void (*)(void (*)(void*, std::uint8_t*, int), void*)>(
                          "Mix_SetPostMix")
                    : nullptr;
        ready = player.hasAudio() && setPostMix;
        if (ready) setPostMix(mixed, nullptr);
    }
    void fallQuiet() {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the click is over
        auto& clock = fp::runtime::Clock::instance();
        clock.advance(2 * MixerSoundPlayer::kQuietMs);
        player.keep(clock.nowMs(), false);
    }
    // From the play to its first samples mixed for the device.
    double playToHeardMs() {
        heardAt = 0;
        listening = true;
        const auto start = Steady::now();
        click->play();
        for (int i = 0; i < 2000 && listening; ++i)
            std::this_thread::sleep_for(std::chrono::microseconds(250));
        listening = false;
        return heardAt == 0 ? -1
                            : std::chrono::duration<double, std::milli>(
                                  Steady::duration(heardAt.load()) - start.time_since_epoch())
                                  .count();
    }
};

void BM_ReopenForInput(benchmark::State& state) {
    Player p;
    if (!p.ready) return state.SkipWithError("no audio device");
    for (auto _ : state) {
        p.fallQuiet();
        if (p.player.deviceOpen()) return state.SkipWithError("the device stayed open");
        const auto start = Steady::now();
        p.player.keep(fp::runtime::Clock::instance().nowMs(), true);
        state.SetIterationTime(std::chrono::duration<double>(Steady::now() - start).count());
        if (!p.player.deviceOpen()) return state.SkipWithError("the device did not open again");
    }
}
BENCHMARK(BM_ReopenForInput)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// arg 0: the device open (played a moment before); 1: closed while quiet, opened by the play.
void BM_PlayToFirstSamples(benchmark::State& state) {
    Player p;
    if (!p.ready) return state.SkipWithError("no audio device");
    for (auto _ : state) {
        if (state.range(0))
            p.fallQuiet();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        const double ms = p.playToHeardMs();
        if (ms < 0) return state.SkipWithError("the click never reached the device");
        state.SetIterationTime(ms / 1000);
    }
}
BENCHMARK(BM_PlayToFirstSamples)
    ->ArgName("closed")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
