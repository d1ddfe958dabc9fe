// The host's notifications file in the data folder, as a damaged disk or a hand edit leaves
// it. None may crash; what is read is kept, the rest dropped.
#include <cstdint>

#include "ScratchFolder.hpp"

#include "host/NotificationStore.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fp::fuzz::writeWhole(fp::fuzz::scratchFolder() / fp::host::NotificationStore::FILE_NAME, data,
                         size);
    // No writer: reading only.
    fp::host::NotificationStore store(fp::fuzz::scratchFolder(), {});
    for (const auto& n : store.pending()) (void)n.title.asText();
    return 0;
}
