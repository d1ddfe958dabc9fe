#include "platform/storage/FixedDataFolder.hpp"

#include <string>

#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/DamagedFile.hpp"
#include "platform/storage/PendingChanges.hpp"
#include "platform/storage/SqliteEncryptedStore.hpp"

namespace fp::platform {

bool FixedDataFolder::isStoreFile(const std::filesystem::path& relative) const {
    if (relative.empty()) return false;
    const std::string first = relative.begin()->string();
    for (const std::string& own :
         {std::string(SqliteEncryptedStore::kDatabaseFile),
          std::string(SqliteEncryptedStore::kDatabaseFile) + "-journal",
          std::string(SqliteEncryptedStore::kKeyFile), std::string(PendingChanges::kFile),
          std::string("host-notifications.json")}) {
        if (first == own) return true;
    }
    return first.ends_with(".sol") || AtomicFile::isTemporary(first) ||
           first.find(DamagedFile::SUFFIX) != std::string::npos;
}

}  // namespace fp::platform
