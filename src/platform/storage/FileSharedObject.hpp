#pragma once
// One shared object kept as one file: a short magic header and the CBOR record of all its
// entries. Read whole when opened; every flush replaces the file atomically. A file that
// does not hold a shared object (garbage, cut short, another version, not a regular file)
// is set aside as damaged (DamagedFile) and the object starts empty, so later writes keep.

#include <filesystem>

#include "platform/api/SharedObjectStore.hpp"

namespace fp::platform {

class FileSharedObject final : public SharedObjectStore::Object {
public:
    // Reads `file` when it exists. Throws SharedObjectStore::Error when it cannot be read,
    // or is damaged and cannot be set aside.
    explicit FileSharedObject(std::filesystem::path file);

    runtime::Value get(std::string_view key) const override;
    void set(std::string_view key, const runtime::Value& value) override;
    void remove(std::string_view key) override;
    void clear() override;
    void flush() override;

    static runtime::Value::Bytes encodeFile(const runtime::Value::Record& entries);
    // Throws SharedObjectStore::Error for anything but a whole file of this kind.
    static runtime::Value::Record decodeFile(const runtime::Value::Bytes& bytes);

private:
    void setAside();

    std::filesystem::path file_;
    runtime::Value::Record entries_;
};

}  // namespace fp::platform
