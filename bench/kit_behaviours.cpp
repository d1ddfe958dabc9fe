// Costs of the behaviour registry and deferred calls: attaching and removing with many
// behaviours already registered, a sweep over them, and one tick of deferred calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "gamekit/property/core/PropertyManager.hpp"
#include "gamekit/property/utils/ClickSoundProperty.hpp"
#include "gamekit/utils/CallLater.hpp"
#include "runtime/Clock.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/Ticker.hpp"

namespace {

using fp::PropertyManager;

// `n` behaviours on `n` sprites, removed again at the end of the scope.
struct Registered {
    explicit Registered(int n) {
        for (int i = 0; i < n; ++i) {
            uis.push_back(std::make_shared<fp::runtime::Sprite>());
            PropertyManager::addProperty(uis.back(),
                                         std::make_shared<fp::ClickSoundProperty>(nullptr));
        }
    }
    ~Registered() {
        for (const auto& ui : uis) PropertyManager::removeProperty(ui);
    }
    std::vector<std::shared_ptr<fp::runtime::Sprite>> uis;
};

void BM_AttachThenRemoveByUi(benchmark::State& state) {
    fp::runtime::Clock::instance().useVirtual(0);
    Registered others(static_cast<int>(state.range(0)));
    auto ui = std::make_shared<fp::runtime::Sprite>();
    auto behaviour = std::make_shared<fp::ClickSoundProperty>(nullptr);
    for (auto _ : state) {
        PropertyManager::addProperty(ui, behaviour);
        PropertyManager::removeProperty(ui);
    }
}
BENCHMARK(BM_AttachThenRemoveByUi)->Arg(0)->Arg(100)->Arg(1000);

void BM_SweepKeepingEveryEntry(benchmark::State& state) {
    fp::runtime::Clock::instance().useVirtual(0);
    Registered others(static_cast<int>(state.range(0)));
    for (auto _ : state) PropertyManager::gc();
}
BENCHMARK(BM_SweepKeepingEveryEntry)->Arg(100)->Arg(1000);

struct Target : fp::runtime::Trackable {
    int calls = 0;
    void run(int n) { calls += n; }
};

void BM_TickOfTenDeferredCalls(benchmark::State& state) {
    fp::runtime::Clock::instance().useVirtual(0);
    std::vector<Target> targets(10);
    auto& later = fp::CallLater::instance();
    for (auto _ : state) {
        for (auto& t : targets) later.callLater(&t, &Target::run, 1);
        fp::runtime::Ticker::instance().step();
    }
    benchmark::DoNotOptimize(targets[0].calls);
}
BENCHMARK(BM_TickOfTenDeferredCalls);

}  // namespace

BENCHMARK_MAIN();
