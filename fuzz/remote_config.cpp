// The remote configuration file the desktop host reads (--remote-config) and the record it
// hands the game. None may crash; whatever is read is applied or ignored.
#include <cstdint>
#include <cstdlib>

#include "ScratchFolder.hpp"

#include "host/RemoteConfigFile.hpp"
#include "hostkit/ConfigData.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto configFile = fp::fuzz::scratchFolder() / "remote.json";
    fp::fuzz::writeWhole(configFile, data, size);
    const fp::runtime::Value record = fp::host::RemoteConfigFile::read(configFile);
    fp::ConfigData& config = fp::ConfigData::instance();
    config.onRemoteConfig(record);
    if (!config.isRemoteData()) std::abort();
    if (config.shortcutName && config.shortcutName->empty()) std::abort();  // never emptied
    return 0;
}
