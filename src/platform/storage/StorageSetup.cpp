#include "platform/storage/StorageSetup.hpp"

#include <system_error>

#include "platform/api/DataFolder.hpp"
#include "platform/api/EncryptedStore.hpp"
#include "platform/api/SharedObjectStore.hpp"
#include "platform/api/WholeFileWriter.hpp"
#include "platform/storage/AtomicWholeFileWriter.hpp"
#include "platform/storage/FileSharedObjectStore.hpp"
#include "platform/storage/FixedDataFolder.hpp"
#include "platform/storage/SqliteEncryptedStore.hpp"
#include "platform/storage/StaleTemporaries.hpp"

namespace fp::platform {

bool StorageSetup::install(const std::filesystem::path& dataFolder, bool encryptedStore) {
    std::error_code ec;
    auto folder = std::filesystem::absolute(dataFolder, ec);
    if (ec) return false;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) return false;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    }
    if (!std::filesystem::is_directory(folder, ec)) return false;
    StaleTemporaries::remove(folder);
    DataFolder::install(std::make_shared<FixedDataFolder>(folder));
    WholeFileWriter::install(std::make_shared<AtomicWholeFileWriter>());
    SharedObjectStore::install(std::make_shared<FileSharedObjectStore>(folder));
    EncryptedStore::install(encryptedStore ? std::make_shared<SqliteEncryptedStore>(folder)
                                           : nullptr);
    return true;
}

void StorageSetup::uninstall() {
    EncryptedStore::install(nullptr);
    SharedObjectStore::install(nullptr);
    WholeFileWriter::install(nullptr);
    DataFolder::install(nullptr);
}

}  // namespace fp::platform
