// A stored shared-object file as a damaged disk, an old version or someone else leaves it,
// opened through the store the way the game opens it. None may crash; whatever the file
// held, the next write is kept.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/storage/FileSharedObjectStore.hpp"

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
    std::filesystem::remove_all(dataDir());
    std::filesystem::create_directories(dataDir());
    {
        std::ofstream out(dataDir() / "game.sol", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    fp::platform::FileSharedObjectStore store(dataDir());
    auto object = store.open("game");
    (void)object->get("__quorrel__RLN_clickedLNIDs");
    object->set("later", fp::runtime::Value{"kept"});
    object->flush();
    if (store.open("game")->get("later") != fp::runtime::Value{"kept"}) std::abort();
    return 0;
}
