// The remote configuration file the desktop host reads (--remote-config) and the record it
// hands the game. None may crash; whatever is read is applied or ignored.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/RemoteConfigFile.hpp"
#include "hostkit/ConfigData.hpp"

namespace {

const std::filesystem::path& configFile() {
    static const std::filesystem::path file = [] {
        // In memory where there is such a folder: a run is then not a disk write.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "fp-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern) / "remote.json";
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(configFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const fp::runtime::Value record = fp::host::RemoteConfigFile::read(configFile());
    fp::ConfigData& config = fp::ConfigData::instance();
    config.onRemoteConfig(record);
    if (!config.isRemoteData()) std::abort();
    if (config.shortcutName && config.shortcutName->empty()) std::abort();  // never emptied
    return 0;
}
