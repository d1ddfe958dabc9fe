#include "platform/web/WebStorage.hpp"

#include <emscripten.h>

#include <system_error>

#include "platform/api/DataFolder.hpp"
#include "platform/api/EncryptedStore.hpp"
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/AtomicWholeFileWriter.hpp"
#include "platform/storage/DamagedFile.hpp"
#include "platform/storage/FileSharedObjectStore.hpp"
#include "platform/storage/StaleTemporaries.hpp"
#include "platform/web/WebEncryptedStore.hpp"

namespace fp::platform::web {
namespace {

// clang-format off
// One copy at a time; a change during a copy asks for one more after it. The page's
// Module.fpStorageSettled() resolves once nothing is left to copy (tests wait on it before
// a reload).
EM_JS(void, fp_persist_storage, (), {
    const state = Module.fpStorage || (Module.fpStorage = { running: false, again: false, waiters: [] });
    if (state.running) { state.again = true; return; }
    state.running = true;
    const copy = () => FS.syncfs(false, (error) => {
        if (error) console.error("facepaint: stored values could not be kept: " + error);
        if (state.again) { state.again = false; copy(); return; }
        state.running = false;
        state.waiters.splice(0).forEach((resolve) => resolve());
    });
    copy();
});
// clang-format on

// The folder's store files: shared objects, the host's notifications and the stores'
// leftovers (temporary and damaged files). The encrypted store lives in IndexedDB of its own.
class WebDataFolder final : public DataFolder {
public:
    explicit WebDataFolder(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path() const override { return path_; }
    bool isStoreFile(const std::filesystem::path& relative) const override {
        if (relative.empty()) return false;
        const std::string first = relative.begin()->string();
        return first.ends_with(".sol") || first == "host-notifications.json" ||
               AtomicFile::isTemporary(first) || first.find(DamagedFile::SUFFIX) != std::string::npos;
    }

private:
    std::filesystem::path path_;
};

// A shared object whose flush also reaches IndexedDB.
class PersistingObject final : public SharedObjectStore::Object {
public:
    explicit PersistingObject(std::shared_ptr<Object> inner) : inner_(std::move(inner)) {}
    runtime::Value get(std::string_view key) const override { return inner_->get(key); }
    void set(std::string_view key, const runtime::Value& value) override { inner_->set(key, value); }
    void remove(std::string_view key) override { inner_->remove(key); }
    void clear() override { inner_->clear(); }
    void flush() override {
        inner_->flush();
        WebStorage::persistSoon();
    }

private:
    std::shared_ptr<Object> inner_;
};

class PersistingObjectStore final : public SharedObjectStore {
public:
    explicit PersistingObjectStore(std::filesystem::path folder) : files_(std::move(folder)) {}
    std::shared_ptr<Object> open(std::string_view name) override {
        return std::make_shared<PersistingObject>(files_.open(name));
    }

private:
    FileSharedObjectStore files_;
};

class PersistingFileWriter final : public WholeFileWriter {
public:
    bool replace(int folderFd, const std::string& name, const Bytes& bytes) const override {
        const bool written = files_.replace(folderFd, name, bytes);
        if (written) WebStorage::persistSoon();
        return written;
    }

private:
    AtomicWholeFileWriter files_;
};

}  // namespace

bool WebStorage::install(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return false;
    StaleTemporaries::remove(folder);
    DataFolder::install(std::make_shared<WebDataFolder>(folder));
    WholeFileWriter::install(std::make_shared<PersistingFileWriter>());
    SharedObjectStore::install(std::make_shared<PersistingObjectStore>(folder));
    EncryptedStore::install(WebEncryptedStore::open());
    return true;
}

void WebStorage::persistSoon() {
    fp_persist_storage();
}

}  // namespace fp::platform::web
