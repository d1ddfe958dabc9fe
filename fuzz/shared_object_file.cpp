// A stored shared-object file as a damaged disk, an old version or someone else leaves it,
// opened through the store the way the game opens it. None may crash; whatever the file
// held, the next write is kept.
#include <cstdint>
#include <cstdlib>

#include "ScratchFolder.hpp"

#include "platform/storage/FileSharedObjectStore.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& dataDir = fp::fuzz::scratchFolder();
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    fp::fuzz::writeWhole(dataDir / "game.sol", data, size);
    fp::platform::FileSharedObjectStore store(dataDir);
    auto object = store.open("game");
    (void)object->get("__quorrel__RLN_clickedLNIDs");
    object->set("later", fp::runtime::Value{"kept"});
    object->flush();
    if (store.open("game")->get("later") != fp::runtime::Value{"kept"}) std::abort();
    return 0;
}
