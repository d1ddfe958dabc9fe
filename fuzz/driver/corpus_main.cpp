// Stands in for libFuzzer where it is not linked (the regular build, any compiler): runs the
// target once over each file named, or each file in a folder named, such as its seeds in
// fuzz/corpus/<name>. The regular build compiles every target with it, so a harness that
// falls behind the code it drives fails `make test`.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

int runOne(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return 1;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int failures = 0;
    long long inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path named(argv[i]);
        std::error_code error;
        if (std::filesystem::is_directory(named, error)) {
            for (const auto& entry : std::filesystem::directory_iterator(named, error)) {
                if (!entry.is_regular_file()) continue;
                failures += runOne(entry.path());
                ++inputs;
            }
        } else {
            failures += runOne(named);
            ++inputs;
        }
    }
    std::printf("%lld inputs run\n", inputs);
    return failures == 0 ? 0 : 1;
}
