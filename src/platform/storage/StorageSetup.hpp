#pragma once
// Puts the real stores in place for a run: the data folder, the shared-object files in it and,
// unless the run is to behave like a device without one, the encrypted store.

#include <filesystem>

namespace fp::platform {

class StorageSetup {
public:
    // Creates `dataFolder` (0700) when missing and installs the data folder, the writer of
    // whole files in it, the shared-object store and, with `encryptedStore`, the encrypted
    // store over it. Returns false, leaving
    // the in-memory fallbacks installed, when the folder cannot be made.
    static bool install(const std::filesystem::path& dataFolder, bool encryptedStore);
    // Removes what `install` put in place.
    static void uninstall();
};

}  // namespace fp::platform
