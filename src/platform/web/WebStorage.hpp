#pragma once
// Stored values and app files in the browser. The page mounts Emscripten's IDBFS at the
// data folder before the game starts and fills it from IndexedDB, so the stores read and
// write an in-memory folder synchronously through the same code as on the desktop (whole
// files through AtomicFile, shared objects, damaged files set aside). Every flush of a
// shared object and every app file written then copies the folder's changes to IndexedDB
// in one transaction, so a reload finds either all of a write or none of it.

#include <filesystem>
#include <memory>

#include "platform/api/SharedObjectStore.hpp"
#include "platform/api/WholeFileWriter.hpp"

namespace fp::platform::web {

class WebStorage {
public:
    // Where the page mounts IDBFS.
    static constexpr const char* kDataFolder = "/data";

    // Installs the data folder, the shared-object store and the writer of app files over
    // `folder`, and the encrypted store the page opened (WebEncryptedStore). False when the
    // folder is not there (the page could not mount it).
    static bool install(const std::filesystem::path& folder);
    // Copies the folder's changes to IndexedDB soon (at once, or right after a copy
    // already running).
    static void persistSoon();
};

}  // namespace fp::platform::web
