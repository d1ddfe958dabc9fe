// The host's notifications file in the data folder, as a damaged disk or a hand edit leaves
// it. None may crash; what is read is kept, the rest dropped.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/NotificationStore.hpp"

namespace {

const std::filesystem::path& dataDir() {
    static const std::filesystem::path dir = [] {
        // In memory where there is such a folder: a run is then not a disk write.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "fp-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(dataDir() / fp::host::NotificationStore::FILE_NAME,
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // No writer: reading only.
    fp::host::NotificationStore store(dataDir(), {});
    for (const auto& n : store.pending()) (void)n.title.asText();
    return 0;
}
