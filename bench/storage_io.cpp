// What one stored value costs: IO writes and reads through the encrypted store and through
// the shared object, each synced to disk, and the CBOR form on its own.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "gamekit/data/IO.hpp"
#include "platform/storage/StorageSetup.hpp"
#include "runtime/ValueCbor.hpp"

using fp::IO;
using fp::runtime::Value;

namespace {

// The reminder list as it grows over many runs.
Value clickedIds() {
    Value::List ids;
    for (int i = 0; i < 20; ++i) ids.push_back("reminder-" + std::to_string(i));
    return Value{ids};
}

class Stores {
public:
    explicit Stores(bool encrypted) {
        std::string pattern = (std::filesystem::temp_directory_path() / "fp-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder_ = pattern;
        IO::resetForTests();
        fp::platform::StorageSetup::install(folder_, encrypted);
    }
    ~Stores() {
        fp::platform::StorageSetup::uninstall();
        IO::resetForTests();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

private:
    std::filesystem::path folder_;
};

void BM_WriteData(benchmark::State& state) {
    Stores stores(state.range(0) != 0);
    const Value ids = clickedIds();
    for (auto _ : state) IO::writeData("RLN_clickedLNIDs", ids);
    state.SetLabel(state.range(0) ? "encrypted store" : "shared object");
}
BENCHMARK(BM_WriteData)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_ReadData(benchmark::State& state) {
    Stores stores(state.range(0) != 0);
    IO::writeData("RLN_clickedLNIDs", clickedIds());
    for (auto _ : state) benchmark::DoNotOptimize(IO::readData("RLN_clickedLNIDs"));
    state.SetLabel(state.range(0) ? "encrypted store" : "shared object");
}
BENCHMARK(BM_ReadData)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_CborRoundTrip(benchmark::State& state) {
    const Value ids = clickedIds();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            fp::runtime::ValueCbor::decode(fp::runtime::ValueCbor::encode(ids)));
}
BENCHMARK(BM_CborRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
